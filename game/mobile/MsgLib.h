#pragma once
// The message box of the rewarded videos: a canvas with one label and a close button. While it is up the
// game stands still (the time scale goes to 0 shortly after it opens); closing it lets the game run again
// after a short moment and gives up any request still waiting. The back button closes it as its close button
// does, before the screen under it sees the press.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/shared/BackHandlers.h"

namespace rs {
class Canvas;
class Text;
}  // namespace rs

struct MsgLibRunTime {
protected:
    /// The routine that stops the game shortly after the box opens.
    rs::CoroutineHandle _standStill;
};

class MsgLib : public rs::Component, public rs::RuntimeState<MsgLibRunTime>, public corvid::IBackHandler {
public:
    static inline const std::string kWaiting = "等待验证奖励是否成功！<br>请稍后，若等待时间过长 请返回游戏并稍后再试";
    static inline const std::string kSuccess = "恭喜，已成功获得奖励";
    static inline const std::string kTimeout = "验证超时，奖励获取失败，请稍后再试";
    static inline const std::string kNoNetwork = "网络不可达，请检查网络连接";

    /// The first MsgLib among the loaded entities, found on first use and kept while it lives.
    static MsgLib* Instance();

    /// The box's label and its canvas (scene-set).
    rs::Ref<rs::Text> MsgText;
    rs::Ref<rs::Canvas> UICanvas;

    /// Shows `s` in the box; 0.1 s of game time later the game stands still.
    void ShowDiyMsg(const std::string& s);
    /// Hides the box, frees the request and gives up its check task.
    void OnHide();
    /// The close button: OnHide, then the game runs again shortly (AdLib.OnCp).
    void OnClose();
    /// Time scale 0; and the three that set it back to 1.
    void Wrun();
    void WrunC();
    void WrunD();
    void WrunE();
    /// Whether the box is up.
    bool Showing() const;
    /// The back button: closes the box when it is up (OnClose).
    bool OnBackPressed() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    rs::Coroutine StandStillCR();
    inline static rs::Ref<MsgLib> s_instance;
};
