#pragma once
// The host application around the game: on a phone, the Java side of the app (its videos and analytics); on
// the desktop, whatever stands in for it. The game creates one object of the host's compatibility class, calls
// its methods with string arguments, and receives string messages addressed to named entities. The host may
// answer from any of its threads: messages are queued here and handed to the game on the main thread, once per
// frame, by HostMessageDispatch.
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace rs {

/// One message from the host: the entity it is addressed to, the operation to call there and its argument.
struct HostMessage {
    std::string target;
    std::string method;
    std::string argument;
};

class HostBridge {
public:
    virtual ~HostBridge();

    /// Creates the host's object of the class `className` (a Java name with dots, say). False, with the reason
    /// in `error`, when the class or its public constructor is missing or the constructor failed.
    virtual bool Create(const std::string& className, std::string* error) = 0;
    /// Whether the host's object exists.
    virtual bool Created() const = 0;
    /// Calls `method` on the host's object with the string arguments `args` (none or one). False, with the
    /// reason in `error`, when there is no object, no such method, or the call failed.
    virtual bool Call(const std::string& method, std::span<const std::string> args, std::string* error) = 0;
    /// Whether the device can reach the network now (a video needs it). True when the host cannot tell.
    virtual bool NetworkReachable() { return true; }
    /// Called once per frame on the main thread with the real seconds of the frame (a stand-in host that runs
    /// inside the game moves its own clock here).
    virtual void Advance(float /*realSeconds*/) {}
    /// The host itself, when this object only stands in front of it (the run journal notes what a host says).
    virtual HostBridge* Underlying() { return this; }

    /// Queues a message from the host. Any thread.
    void Post(HostMessage message);
    /// The messages queued so far, oldest first, and an empty queue. Main thread.
    std::vector<HostMessage> TakeMessages();

    /// The host of this process, or nullptr when the game runs without one. Not owned.
    static HostBridge* Current() { return s_current; }
    /// Installs the host (nullptr removes it). Main thread, between frames.
    static void SetCurrent(HostBridge* host) { s_current = host; }

private:
    std::mutex _mutex;
    std::vector<HostMessage> _queue;
    inline static HostBridge* s_current = nullptr;
};

}  // namespace rs
