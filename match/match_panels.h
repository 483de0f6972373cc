#pragma once

#include "match/match_context.h"
#include "match/match_panel_layout.h"
#include "match/match_views.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QLabel;
class QPainter;
class QWidget;

namespace quorvane::media {
class inode_pic;
class moveWord;
} // namespace quorvane::media

namespace quorvane::match {

class MatchContext;

// The tournament controls on the table surface: the two side buttons and the arrow, the
// match-list panel and the ranking panel. They show the controls model and pass the user's
// clicks, hovers, keys and drags to its handlers. The program's set-up makes one on the
// table surface Pic1; it fills the model's ControlsChanged and AnimatePanel hooks, and
// TickerAdd once a ticker is attached.
class MatchPanels : public QObject
{
    Q_OBJECT
public:
    MatchPanels(MatchContext &ctx, QWidget *surface);
    ~MatchPanels() override;

    // Shows the model again (the model's ControlsChanged hook calls it).
    void sync();
    // Places every control for the screen's scale factors as they are now (the window lays
    // itself out for the screen after the panels exist); the side buttons' start places go
    // into the model.
    void place();
    // The table's scrolling ticker: placed above the table, and the tournament's ticker
    // texts go to it.
    void attachTicker(media::moveWord *ticker);
    // The table's time label lbl_matchtime (the table makes it and hides it at start-up):
    // placed beside the match information and shown as the model says.
    void attachMatchTime(QLabel *label);
    const MatchPanelLayout &layout() const { return layout_; }
    // Slides a panel open from a start point, in ten steps of at least 20 ms each; stops
    // with the panel hidden when the client starts leaving.
    void AnimatePictureBox(int panel, double startLeft, double startTop);

    QWidget *matchPanel() const { return matchPanel_; }
    QWidget *sortPanel() const { return sortPanel_; }
    QWidget *matchInfo() const { return matchInfo_; }
    media::inode_pic *showMatchButton() const { return showMatch_; }
    media::inode_pic *showSortButton() const { return showSort_; }
    // The label shown for a model control, for tests; nullptr when none.
    QLabel *labelFor(const Ctl *c) const;
    QLabel *prizeLabel(size_t line) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where a control lies and how it looks, taken from the layout.
    using Placer = std::function<LabelPlace(const MatchPanelLayout &)>;
    struct Bound
    {
        QLabel *w;
        const Ctl *c;
        bool picture; // shows the control's picture, else its caption
        Placer at;
        int shownPicture = -1;
        int prizeLine = -1; // a line of LblPrizeInfo, which grows: found by index
        std::function<void()> click;
        std::function<void()> hover;
    };
    QLabel *bind(QWidget *parent, const Ctl &c, bool picture, Placer at);
    QLabel *adopt(QLabel *label, const Ctl &c, bool picture, Placer at);
    void apply(const Bound &b) const;
    void placeTicker();
    Bound *find(QObject *o);

    MatchContext &ctx_;
    QPointer<MatchContext> alive_; // the context may go first at shut-down
    QPointer<QWidget> surface_;
    QWidget *matchPanel_ = nullptr;
    QWidget *sortPanel_ = nullptr;
    QWidget *card_ = nullptr;
    QWidget *matchInfo_ = nullptr; // pic_matchinfo
    media::inode_pic *showMatch_ = nullptr;
    media::inode_pic *showSort_ = nullptr;
    QPointer<media::moveWord> ticker_;
    MatchPanelLayout layout_;
    std::vector<Bound> bound_;
    PanelDrag matchDrag_, sortDrag_;
    bool syncing_ = false;
    bool building_ = true;
};

} // namespace quorvane::match
