#pragma once

#include "core/tile_display.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

namespace quorvane::net {

// The table window's controls that the record handlers change, by their names on the
// window. Per-seat controls are indexed by relative seat (0 the own seat, 2 opposite).
enum class Ctl {
    // Per seat.
    Tou,        // player picture
    OK,         // ready mark
    Nid,        // name label
    Cash,       // gold label
    Level,      // level label
    lbl_score,  // tournament score
    lbl_sort,   // tournament place
    ucAni_BBQS, // animated emoticon player
    ScoreTou,   // the result dialog's player picture
    ScoreID,    // the result dialog's name label
    HeroTou,    // the record dialog's player picture
    HeroID,     // the record dialog's name label
    // The room-rule labels, 0 to 2.
    lbfont,
    // Single controls (index 0).
    Time_Img,       // countdown clock picture
    Number,         // countdown label
    lblBeishu,      // multiplier label
    Imgwealth,      // wealth multiplier picture
    lbwealth,       // wealth multiplier label
    ImgShuffle,     // seat-change picture
    LblShuffle,     // seat-change label
    WebBrowser1,    // the site's web panel
    WebBrowser2,    // the seat-change web panel
    OtherExitLabel, // the other-exit dialog's message
    Words,          // the words picture
    DW_Image,       // the wild tile's picture
    // The hand: the play, hint and pass buttons (0 to 2); the bubbles (0 to 2 of relative
    // seats 1 to 3, then two speech images); the banker label; the dice multiplier's label,
    // picture and two small dice (0, 1); the start countdown's three pictures; the chip
    // button; the reward animations, the last two of them arrays.
    Operation,
    Speak,
    Zhuang,
    lblDifen1,
    imgBeishu1,
    imgsezi,
    Picture_ani1,
    Picture_ani2,
    Picture_ani3,
    Img_chip_bt,
    APNG_Jadefinish,
    APNG_JadeKuang,
    APNG_JadeNum,
    APNG_prize,
    APNG_prizenum,
};

// What a picture control shows: nothing, an embedded picture by resource id, or one of the
// twenty player faces (entry n of the face table).
struct Picture
{
    enum class Source { None, Resource, Face };
    Source source = Source::None;
    int id = 0;

    static Picture none() { return {}; }
    static Picture resource(int id) { return {Source::Resource, id}; }
    static Picture face(int n) { return {Source::Face, n}; }
    bool operator==(const Picture &) const = default;
};

enum class WindowState { Normal, Minimised, Maximised };

// What the record handlers do to the table window, so that they can run and be tested
// without it. The table window implements it; until then every call does nothing and every
// question gets the answer of an empty, normal window. Its 120 tile images are the
// TileImages.
class TableView : public TileImages
{
public:
    // Control properties. Captions are always plain text: much of it comes from the server.
    virtual void setVisible(Ctl, int /*index*/, bool /*visible*/) {}
    virtual bool isVisible(Ctl, int /*index*/) const { return false; }
    virtual void setEnabled(Ctl, int /*index*/, bool /*enabled*/) {}
    virtual void bringToFront(Ctl, int /*index*/) {}
    virtual void setCaption(Ctl, int /*index*/, const QString & /*text*/) {}
    virtual void setTextColour(Ctl, int /*index*/, const QColor &) {}
    virtual void setFontSize(Ctl, int /*index*/, int /*points*/) {}
    // For ucAni_BBQS a resource picture is an animated emoticon: its GIF bytes are loaded.
    virtual void setPicture(Ctl, int /*index*/, const Picture &) {}
    // Position and size in the window's units.
    virtual QRect geometry(Ctl, int /*index*/) const { return {}; }
    virtual void setGeometry(Ctl, int /*index*/, const QRect &) {}
    // A web panel loads the page; callers pass http and https addresses only.
    virtual void navigate(Ctl, const QString & /*url*/) {}
    virtual void sendToBack(Ctl, int /*index*/) {}
    virtual QString caption(Ctl, int /*index*/) const { return {}; }
    virtual void setTag(Ctl, int /*index*/, const QString & /*tag*/) {}
    // The highest index of a control array (APNG_JadeNum, APNG_prizenum); -1 when empty.
    virtual int upperBound(Ctl) const { return -1; }

    // The two single-line system message lists: 0 upper, 1 lower.
    virtual QStringList sysmsgLines(int /*list*/) const { return {}; }
    virtual void sysmsgClear(int /*list*/) {}
    virtual void sysmsgAdd(int /*list*/, const QString & /*line*/) {}

    // The table window itself.
    virtual WindowState windowState() const { return WindowState::Normal; }
    // Back to the normal state (neither minimised nor maximised), then the focus.
    virtual void restoreWindow() {}
    // The two steps of restoreWindow apart, for callers with work between them.
    virtual void showNormal() {}
    virtual void takeFocus() {}
    // The reading chooser disables the window while it is open.
    virtual bool windowEnabled() const { return true; }
    virtual void setWindowEnabled(bool) {}
    // The width of the play area Pic1, in pixels.
    virtual double playAreaWidth() const { return 0; }

    // The start countdown's frame-flip animation: stopped, its pictures hidden.
    virtual void stopTableAnimation() {}
    // The start countdown: the frame-flip animation over Picture_ani1..3 (placed at rect),
    // one frame every frameMs, not looping.
    virtual void playStartAnimation(const QRect & /*rect*/, int /*frameMs*/) {}
    // The exit dialog back at its first picture.
    virtual void resetExitDialog() {}
    // The exit dialog frmExit: showing, and unloaded.
    virtual bool exitDialogVisible() const { return false; }
    virtual void unloadExitDialog() {}
    // The result dialog centred on the table window.
    virtual void centreScoreDialog() {}
    // The result dialog centred on the table window and shown in front (the reward shows
    // show it once they are done).
    virtual void showScoreDialog() {}
    // The other-exit dialog topmost, centred on the table window and shown without blocking;
    // it keeps the text its label holds.
    virtual void showOtherExit() {}

    // The seat-change text timer: started at 300 ms with the label at its first text, or
    // stopped.
    virtual bool shuffleTimerEnabled() const { return false; }
    virtual void startShuffleTimer() {}
    virtual void stopShuffleTimer() {}
};

// The view that does nothing, for a client without a table window.
TableView &NullTableView();

} // namespace quorvane::net
