#pragma once

#include "core/tile_display.h"

#include <QColor>
#include <QRectF>
#include <QString>

namespace quorvane::net {

class NetContext;

// The table window's controls that the hand records change, by their names on the window.
// Per-seat controls are indexed by relative seat (0 the own seat, 2 opposite); arrays by
// their own index; single controls by 0.
enum class HandCtl {
    Operation,    // 0 to 2: the play, hint and pass buttons
    Time_Img,     // the countdown clock
    Number,       // the countdown label
    OK,           // ready mark, per seat
    Nid,          // name label, per seat
    Speak,        // 0 to 2 the pass bubbles of relative seats 1 to 3; 3, 4 two speech images
    Zhuang,       // the banker label
    lblDifen1,    // the dice multiplier's label
    imgBeishu1,   // the dice multiplier's picture
    imgsezi,      // 0, 1: its two small dice
    lbfont,       // 0 to 2: the room-rule labels
    Imgwealth,    // the wealth multiplier's picture
    lbwealth,     // the wealth multiplier's label
    Picture_ani1, // the start countdown animation's three pictures
    Picture_ani2,
    Picture_ani3,
    Img_chip_bt, // the chip button
    ImgShuffle,  // the seat-change picture
    LblShuffle,  // the seat-change label
    WebBrowser2, // the seat-change web panel
    // The reward animations; the last two are arrays.
    APNG_Jadefinish,
    APNG_JadeKuang,
    APNG_JadeNum,
    APNG_prize,
    APNG_prizenum,
};

enum class HandWindowState { Normal, Minimised, Maximised };

// What the hand records do to the table window, so that the handlers can run and be tested
// without it. The table window implements it; until then every call does nothing and every
// question gets the answer of an empty, normal window.
class HandView : public TileImages
{
public:
    // Control properties. Captions are plain text.
    virtual void setVisible(HandCtl, int /*index*/, bool /*visible*/) {}
    virtual bool isVisible(HandCtl, int /*index*/) const { return false; }
    virtual void setEnabled(HandCtl, int /*index*/, bool /*enabled*/) {}
    virtual void bringToFront(HandCtl, int /*index*/) {}
    virtual void sendToBack(HandCtl, int /*index*/) {}
    virtual void setCaption(HandCtl, int /*index*/, const QString & /*text*/) {}
    virtual QString caption(HandCtl, int /*index*/) const { return {}; }
    virtual void setTextColour(HandCtl, int /*index*/, const QColor &) {}
    virtual void setTag(HandCtl, int /*index*/, const QString & /*tag*/) {}
    // Loads picture resource resourceId; false (the picture unchanged) when it cannot.
    virtual bool setPicture(HandCtl, int /*index*/, int /*resourceId*/) { return false; }
    // Position and size in the window's units; move keeps the size.
    virtual QRectF geometry(HandCtl, int /*index*/) const { return {}; }
    virtual void move(HandCtl, int /*index*/, double /*left*/, double /*top*/) {}
    virtual void setGeometry(HandCtl, int /*index*/, const QRectF &) {}
    // The highest index of a control array (APNG_JadeNum, APNG_prizenum); -1 when empty.
    virtual int upperBound(HandCtl) const { return -1; }
    // A web panel loads the page; callers pass http and https addresses only.
    virtual void navigate(HandCtl, const QString & /*url*/) {}

    // The table window itself.
    virtual HandWindowState windowState() const { return HandWindowState::Normal; }
    virtual void showNormal() {}
    virtual void takeFocus() {}
    // The reading chooser disables the window while it is open.
    virtual bool windowEnabled() const { return true; }
    virtual void setWindowEnabled(bool) {}
    // The width of the play area Pic1, in pixels.
    virtual double playAreaWidth() const { return 0; }

    // The exit dialog frmExit: showing, and unloaded.
    virtual bool exitDialogVisible() const { return false; }
    virtual void unloadExitDialog() {}
    // The seat-change timer TimerShuffle, started with this interval.
    virtual void startShuffleTimer(int /*intervalMs*/) {}
    // The start countdown: the frame-flip animation over Picture_ani1..3 (placed at rect),
    // one frame every frameMs, not looping.
    virtual void playStartAnimation(const QRectF & /*rect*/, int /*frameMs*/) {}
};

// The view the hand handlers use: the table window's, or one that does nothing.
HandView &View(NetContext &net);

} // namespace quorvane::net
