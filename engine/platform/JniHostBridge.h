#pragma once
// The host as the Java side of the app: its compatibility class is found through the Java VM the app runs in,
// one object of it is made with its public constructor, and its methods are called by name with one string
// argument or none. The class answers through its static native method
//     static native void nativeSendMessage(String target, String method, String argument)
// which this bridge registers when it finds the class; the answer may come from any Java thread and is queued
// for the main thread. Every string crossing over is checked: a null or malformed message is logged and dropped.
//
// On Android the VM is the app's (SDL hands it over); the desktop tests start one in-process.
#include <string>

#include "engine/platform/HostBridge.h"

namespace rs {

class JniHostBridge : public HostBridge {
public:
    /// `vm`: the JavaVM* (not owned; a plain pointer so that this header needs no jni.h). `classLoader`: a
    /// java.lang.ClassLoader to find the class with, for threads whose own loader cannot see the app's classes (a
    /// native thread on Android); nullptr uses FindClass.
    explicit JniHostBridge(void* vm, void* classLoader = nullptr);
    ~JniHostBridge() override;
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;

    bool Create(const std::string& className, std::string* error) override;
    bool Created() const override { return _object != nullptr; }
    bool Call(const std::string& method, std::span<const std::string> args, std::string* error) override;
    /// Asks the object's `boolean isNetworkReachable()`; true when it has none.
    bool NetworkReachable() override;

    /// The bridge the class's native method posts to (the last one that registered it), or nullptr.
    static JniHostBridge* Receiver() { return s_receiver; }

private:
    void* _vm;
    void* _classLoader = nullptr;  // jobject, global reference
    void* _class = nullptr;        // jclass, global reference
    void* _object = nullptr;       // jobject, global reference
    inline static JniHostBridge* s_receiver = nullptr;
};

}  // namespace rs
