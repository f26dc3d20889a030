#include "app/HostSetup.h"

#include "game/mobile/DesktopHost.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "engine/platform/JniHostBridge.h"
#endif

namespace app {

#ifdef __ANDROID__
namespace {
/// The activity's class loader: the game's own thread is not one Java made, and its FindClass would not see
/// the app's classes.
jobject ActivityClassLoader(JNIEnv* env) {
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return nullptr;
    jclass cls = env->GetObjectClass(activity);
    jmethodID getLoader = env->GetMethodID(cls, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(activity, getLoader) : nullptr;
    // A Java exception left pending would make most later JNI calls invalid; a failed lookup just
    // leaves the loader null.
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(cls);
    // SDL returns the activity as a new local reference, which the caller has to release.
    env->DeleteLocalRef(activity);
    return loader;
}
}  // namespace
#endif

std::unique_ptr<rs::HostBridge> MakeHost([[maybe_unused]] bool desktopVideos) {
#ifdef __ANDROID__
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    jobject loader = ActivityClassLoader(env);
    auto host = std::make_unique<rs::JniHostBridge>(vm, loader);
    if (loader) env->DeleteLocalRef(loader);
    return host;
#else
    if (!desktopVideos) return nullptr;
    return std::make_unique<mobile::DesktopHost>();
#endif
}

}  // namespace app
