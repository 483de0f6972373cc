#pragma once

#include "match/match_context.h"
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
}

namespace quorvane::match {

class MatchContext;

// The tournament controls on the table surface: the two side buttons and the arrow, the
// match-list panel and the ranking panel. They show the controls model and pass the user's
// clicks, hovers, keys and drags to its handlers. The table window makes one on its
// surface Pic1 at start-up.
class MatchPanels : public QObject
{
    Q_OBJECT
public:
    MatchPanels(MatchContext &ctx, QWidget *surface);
    ~MatchPanels() override;

    // Shows the model again (the model's ControlsChanged hook calls it).
    void sync();
    // Slides a panel open from a start point, in ten steps of at least 20 ms each; stops
    // with the panel hidden when the client starts leaving.
    void AnimatePictureBox(int panel, double startLeft, double startTop);

    QWidget *matchPanel() const { return matchPanel_; }
    QWidget *sortPanel() const { return sortPanel_; }
    media::inode_pic *showMatchButton() const { return showMatch_; }
    media::inode_pic *showSortButton() const { return showSort_; }
    // The label shown for a model control, for tests; nullptr when none.
    QLabel *labelFor(const Ctl *c) const;
    QLabel *prizeLabel(size_t line) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Bound
    {
        QLabel *w;
        const Ctl *c;
        bool picture; // shows the control's picture, else its caption
        int shownPicture = -1;
        int prizeLine = -1; // a line of LblPrizeInfo, which grows: found by index
        std::function<void()> click;
        std::function<void()> hover;
    };
    QLabel *bind(QWidget *parent, const Ctl &c, bool picture, int x, int y, int w = 0, int h = 0);
    Bound *find(QObject *o);
    void paintSortList(QPainter &p);

    MatchContext &ctx_;
    QPointer<MatchContext> alive_; // the context may go first at shut-down
    QPointer<QWidget> surface_;
    QWidget *matchPanel_ = nullptr;
    QWidget *sortPanel_ = nullptr;
    QWidget *card_ = nullptr;
    media::inode_pic *showMatch_ = nullptr;
    media::inode_pic *showSort_ = nullptr;
    std::vector<Bound> bound_;
    PanelDrag matchDrag_, sortDrag_;
    bool syncing_ = false;
};

} // namespace quorvane::match
