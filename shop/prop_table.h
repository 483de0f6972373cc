#pragma once

#include "net/net_context.h"
#include "platform/prop_plugin.h"
#include "platform/timer_control.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QLabel;
class QWidget;

namespace quorvane::shop {

// The prop plug-in's show on the table, kept between steps (module Mod_Prop).
struct PropShowState
{
    platform::BaoInfo bao;                              // chest layout from GetBaoInfo
    std::array<int16_t, 4> Prop_BaoChs{-1, -1, -1, -1}; // chosen chest picture per seat
    // The timed label.
    bool LabelTimed = false;
    int16_t LabelTicks = 0;
    int16_t LabelTickLimit = 0;
    // The result show.
    bool ShowRunning = false;
    int16_t ShowStep = 0;
    int16_t ShowSteps = 0;
    std::array<QString, 4> ResultNames{};
    std::array<float, 4> increment{};
    std::array<double, 4> running{};
    int widestName = 0;
    int amountLength = 0;
    // The plug-in's video over the prop label.
    bool VideoShown = false;
    int16_t VideoIndex = 0;
};

// The display width of a text: 2 per double-byte character (in GBK), 1 per other.
int DisplayWidth(const QString &text);

// The prop plug-in at the table: loads and releases it, and draws what it hands out (chest
// pictures ImgProp(0 to 14), the label LbProp and its timer TimerProp) on the table picture.
class PropTable : public QObject
{
    Q_OBJECT
public:
    PropTable(net::NetContext &net, QWidget *table);
    ~PropTable() override;

    bool InitPropPlugin();
    void PropExit(int16_t flag);
    void ClearChests();
    void ShowPropLabel(const QString &text, const std::vector<int32_t> &geometry,
                       const std::vector<int32_t> &style);
    void SetPropLabelText(const QString &text);
    // The system message area's two lines, the new line below.
    void AddSysLine(const QString &text);
    bool PlayBaoXiang();
    void ShowPropEffect(int16_t choice);
    void AnimateProp(int16_t chest, int16_t mode, int16_t seat);
    bool MoveSmooth(int x0, int y0, int x1, int y1, QWidget *control);
    void ShowPropResult(int16_t step);
    void TimerProp_Timer();
    void ImgProp_Click(int index);
    // The pointer over the prop label (label pixels), and the table's mouse move that hides
    // the video again.
    void Proponeself_MouseMove(QPoint pos);
    void HidePropVideo();

    PropShowState &show() { return show_; }
    // The chest picture k; element 0 always exists, 1 to 14 once the plug-in was loaded.
    QLabel *chest(int k) const;
    QLabel *LbProp = nullptr;
    platform::TimerControl TimerProp;

    // The goods button shown and brought to the front (the loader's first step).
    std::function<void()> showBank;
    // A line into the chat log, wrapped at its width, its end in view.
    std::function<void(const QString &)> chatLogLine;
    // DelayMs: waits, pumping events; tests replace it.
    std::function<void(int ms)> delayMs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void settleHeld();
    void placeChest(int k, bool enabled);
    QString chestText(int i, int seat) const;
    double amount(int seat) const;

    net::NetContext &net_;
    QPointer<QWidget> table_;
    std::array<QPointer<QLabel>, 15> ImgProp{};
    PropShowState show_;
};

// Fills the prop hooks of the network layer (InitPropPlugin, PropExit, ClearChests,
// ShowPropLabel, SetPropLabelText, PlayBaoXiang, ShowPropEffect) and adds the system
// message lines to AddPropLine. The table must outlive net's use of the hooks.
void InstallPropHooks(net::NetContext &net, PropTable &table);

} // namespace quorvane::shop
