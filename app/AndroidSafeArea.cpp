// The activity's report of the display's cut-outs and rounded corners (RunesiegeActivity.nativeSafeInsets),
// from the activity's UI thread, into the engine's safe area.
#ifdef __ANDROID__
#include <jni.h>

#include "engine/platform/SafeArea.h"

extern "C" JNIEXPORT void JNICALL Java_com_runesiege_mobile_RunesiegeActivity_nativeSafeInsets(JNIEnv*, jclass,
                                                                                               jint left, jint top,
                                                                                               jint right,
                                                                                               jint bottom) {
    rs::SafeArea::Report({left, top, right, bottom});
}
#endif
