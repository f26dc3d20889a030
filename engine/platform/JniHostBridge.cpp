/*
 * Drives one Java object through JNI and queues what it sends back. Create finds the class,
 * registers the native callback, builds the object and keeps global references; Call and
 * NetworkReachable then look up methods by name on that class. Exceptions are taken after the Java
 * calls, because most JNI functions must not run while one is pending. The callback has no pointer
 * to a bridge and reaches it through the static receiver, which a successful Create sets and the
 * destructor unsets.
 */
#include "engine/platform/JniHostBridge.h"

#include <jni.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace rs {
namespace {

// A JNIEnv is valid on one thread only, so it is fetched at each use and not stored. GetEnv
// succeeds on a thread the VM already knows.
JNIEnv* EnvOf(void* javaVM) {
    auto* vm = static_cast<JavaVM*>(javaVM);
    if (!vm) return nullptr;
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    // The main thread of a native app is not a Java thread until it is attached.
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    return attached;
}

/// Clears a pending Java exception and returns its text ("java.lang.X: message"); empty when there was none.
std::string TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, which must not run with an exception pending; the local
    // reference keeps the throwable itself.
    env->ExceptionClear();
    // This text stands when toString cannot be found, throws or returns null.
    std::string text = "a Java exception";
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        if (jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;")) {
            if (auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString)); s && !env->ExceptionCheck()) {
                if (const char* chars = env->GetStringUTFChars(s, nullptr)) {
                    text = chars;
                    env->ReleaseStringUTFChars(s, chars);
                }
                env->DeleteLocalRef(s);
            }
        }
        env->DeleteLocalRef(throwable);
    }
    // The lookups or toString may have thrown in their turn.
    env->ExceptionClear();
    env->DeleteLocalRef(thrown);
    return text;
}

// A null string or a failed read gives false and leaves out as it was. The characters are borrowed
// from the VM, so they are copied before being released.
bool ReadString(JNIEnv* env, jstring s, std::string& out) {
    if (!s) return false;
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return false;
    out = chars;
    env->ReleaseStringUTFChars(s, chars);
    return true;
}

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring target, jstring method, jstring argument) {
    HostMessage m;
    if (!ReadString(env, target, m.target) || !ReadString(env, method, m.method) ||
        !ReadString(env, argument, m.argument)) {
        // Logging is for the main thread only; a message the game cannot read is posted empty, and the
        // dispatch logs and drops it there.
        m = HostMessage{};
    }
    // Runs on whichever thread Java calls from, which is why it only queues. Without a receiver
    // the message is lost.
    if (JniHostBridge* receiver = JniHostBridge::Receiver()) receiver->Post(std::move(m));
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

JniHostBridge::JniHostBridge(void* vm, void* classLoader) : _vm(vm) {
    // A local reference would end with the native call that made it; the global one lasts until
    // the destructor.
    if (JNIEnv* env = EnvOf(_vm); env && classLoader)
        _classLoader = env->NewGlobalRef(static_cast<jobject>(classLoader));
}

JniHostBridge::~JniHostBridge() {
    // A later bridge may have become the receiver, and then it stays.
    if (s_receiver == this) s_receiver = nullptr;
    if (JNIEnv* env = EnvOf(_vm)) {
        if (_object) env->DeleteGlobalRef(static_cast<jobject>(_object));
        if (_class) env->DeleteGlobalRef(static_cast<jobject>(_class));
        if (_classLoader) env->DeleteGlobalRef(static_cast<jobject>(_classLoader));
    }
}

bool JniHostBridge::Create(const std::string& className, std::string* error) {
    JNIEnv* env = EnvOf(_vm);
    if (!env) return Fail(error, "no Java VM for this thread");
    // Once an object exists, a further call succeeds without making another, whatever class it
    // names.
    if (_object) return true;
    jclass cls = nullptr;
    if (_classLoader) {
        auto loader = static_cast<jobject>(_classLoader);
        jclass loaderClass = env->GetObjectClass(loader);
        jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring name = env->NewStringUTF(className.c_str());
        cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(loaderClass);
    } else {
        // loadClass above takes the dotted name as it is, but FindClass wants slashes: a.b.Host
        // becomes a/b/Host.
        std::string slashed = className;
        std::replace(slashed.begin(), slashed.end(), '.', '/');
        cls = env->FindClass(slashed.c_str());
    }
    // A class that is not found arrives as a pending exception, so it is taken here before any
    // other JNI call.
    if (std::string thrown = TakeException(env); !thrown.empty() || !cls) {
        return Fail(error, thrown.empty() ? "class " + className + " not found" : thrown);
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeSendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&NativeSendMessage)},
    };
    // Done before the constructor runs, so the native method is already bound if the constructor
    // calls it.
    if (env->RegisterNatives(cls, natives, 1) != JNI_OK) {
        std::string thrown = TakeException(env);
        env->DeleteLocalRef(cls);
        return Fail(error, "class " + className + " has no static native nativeSendMessage(String, String, String)" +
                               (thrown.empty() ? "" : ": " + thrown));
    }
    jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
    if (std::string thrown = TakeException(env); !constructor) {
        env->DeleteLocalRef(cls);
        return Fail(error, thrown.empty() ? "class " + className + " has no public constructor" : thrown);
    }
    jobject object = env->NewObject(cls, constructor);
    if (std::string thrown = TakeException(env); !thrown.empty() || !object) {
        env->DeleteLocalRef(cls);
        return Fail(error, thrown.empty() ? "the constructor of " + className + " gave nothing" : thrown);
    }
    // The global references outlive this call and may be used from other threads; the local ones
    // are dropped at once.
    _class = env->NewGlobalRef(cls);
    _object = env->NewGlobalRef(object);
    env->DeleteLocalRef(object);
    env->DeleteLocalRef(cls);
    // Set last, so a Create that fails leaves an earlier receiver in place.
    s_receiver = this;
    return true;
}

bool JniHostBridge::Call(const std::string& method, std::span<const std::string> args, std::string* error) {
    if (!_object) return Fail(error, "no host object");
    if (args.size() > 1) return Fail(error, "host methods take one string at most");
    JNIEnv* env = EnvOf(_vm);
    if (!env) return Fail(error, "no Java VM for this thread");
    auto cls = static_cast<jclass>(_class);
    // The lookup goes by name and signature: with an argument it finds only a void method taking
    // one String, without one only a void method taking nothing.
    const char* signature = args.empty() ? "()V" : "(Ljava/lang/String;)V";
    jmethodID id = env->GetMethodID(cls, method.c_str(), signature);
    if (std::string thrown = TakeException(env); !id) {
        return Fail(error, "the host has no method " + method + signature + (thrown.empty() ? "" : ": " + thrown));
    }
    if (args.empty()) {
        env->CallVoidMethod(static_cast<jobject>(_object), id);
    } else {
        jstring arg = env->NewStringUTF(args[0].c_str());
        env->CallVoidMethod(static_cast<jobject>(_object), id, arg);
        env->DeleteLocalRef(arg);
    }
    if (std::string thrown = TakeException(env); !thrown.empty()) return Fail(error, method + " failed: " + thrown);
    return true;
}

bool JniHostBridge::NetworkReachable() {
    JNIEnv* env = EnvOf(_vm);
    // Without an object there is nobody to ask, which counts as reachable, the same answer as the
    // base class gives.
    if (!env || !_object) return true;
    jmethodID id = env->GetMethodID(static_cast<jclass>(_class), "isNetworkReachable", "()Z");
    if (!id) {
        // The failed lookup leaves an exception pending. It is cleared without a log line because
        // the method is optional.
        TakeException(env);
        return true;
    }
    const jboolean reachable = env->CallBooleanMethod(static_cast<jobject>(_object), id);
    // The returned value means nothing if the call threw, so the exception is looked at first.
    if (std::string thrown = TakeException(env); !thrown.empty()) {
        Log::Warning("The host could not tell whether the network is reachable: " + thrown);
        return true;
    }
    return reachable == JNI_TRUE;
}

}  // namespace rs
