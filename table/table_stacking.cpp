#include "table/table_stacking.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>
#include <vector>

namespace quorvane::table {

namespace {

// The panels and pop-ups of the table, above every tile and table control. A name ending in
// "#" stands for every control whose name starts with the rest (the indexed sets).
constexpr const char *kPanels[] = {
    "Pic_buy",     "Pic_chipinfo", "Pic_prizesort", "Pic_matchDetail", "Pic_sortDetail",
    "ucAni_BBQS#", "ImgProp#",     "LbProp",        "frmSelect",
};

// Above every tile, below the panels: what the game brings to the front when it shows it,
// which tiles laid out later must not hide. The reward shows are raised over the countdown
// when a hand ends; they keep that order among these.
constexpr const char *kMarks[] = {
    "Time_Img",       "Number",        "OK#",        "APNG_Jadefinish",
    "APNG_JadeKuang", "APNG_JadeNum#", "APNG_prize", "APNG_prizenum#",
};

// The countdown digits ride on their clock: never below it.
constexpr const char *kRider = "Number";
constexpr const char *kRidden = "Time_Img";

bool NameMatches(const QString &name, const char *pattern)
{
    const QLatin1String p(pattern);
    if (p.endsWith(QLatin1Char('#')))
        return name.startsWith(p.chopped(1));
    return name == p;
}

// The table's controls from the bottom of its stack to the top.
std::vector<QWidget *> Stack(QWidget *table)
{
    std::vector<QWidget *> out;
    for (QObject *o : table->children()) {
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            out.push_back(w);
    }
    return out;
}

int IndexOf(const std::vector<QWidget *> &stack, const QWidget *w)
{
    for (size_t i = 0; i < stack.size(); ++i) {
        if (stack[i] == w)
            return int(i);
    }
    return -1;
}

} // namespace

TableLayer LayerOf(const QWidget *control)
{
    if (!control)
        return TableLayer::Table;
    const QString name = control->objectName();
    for (const char *p : kPanels) {
        if (NameMatches(name, p))
            return TableLayer::Panel;
    }
    for (const char *p : kMarks) {
        if (NameMatches(name, p))
            return TableLayer::Marks;
    }
    return TableLayer::Table;
}

TableStacking::TableStacking(QWidget *table) : QObject(table), table_(table)
{
    table->installEventFilter(this);
    for (QWidget *w : Stack(table)) {
        w->installEventFilter(this);
        learn(w);
    }
}

void TableStacking::learn(QWidget *control)
{
    if (const TableLayer layer = LayerOf(control); layer != TableLayer::Table)
        layers_.insert(control, layer);
    else
        layers_.remove(control);
    const QString name = control->objectName();
    if (name == QLatin1String(kRider))
        rider_ = control;
    else if (name == QLatin1String(kRidden))
        ridden_ = control;
}

bool TableStacking::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table_) {
        const QEvent::Type type = event->type();
        if (type == QEvent::ChildAdded || type == QEvent::ChildPolished ||
            type == QEvent::ChildRemoved) {
            auto *child = static_cast<QChildEvent *>(event)->child();
            if (child && child->isWidgetType()) {
                auto *w = static_cast<QWidget *>(child);
                if (type == QEvent::ChildAdded) {
                    w->removeEventFilter(this);
                    w->installEventFilter(this);
                } else if (type == QEvent::ChildRemoved) {
                    layers_.remove(w);
                } else if (!w->isWindow()) {
                    learn(w);
                    restack(w);
                }
            }
        }
        return false;
    }
    if (event->type() == QEvent::ZOrderChange) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->parentWidget() == table_ && !w->isWindow()) {
            learn(w);
            restack(w);
        }
    }
    return false;
}

void TableStacking::restack(QWidget *moved)
{
    if (busy_)
        return;
    busy_ = true;
    auto layerOf = [this](const QWidget *w) {
        return layers_.value(w, TableLayer::Table);
    };
    const std::vector<QWidget *> stack = Stack(table_);
    const int at = IndexOf(stack, moved);
    const TableLayer layer = layerOf(moved);
    if (at >= 0) {
        // Raised above a higher layer: down to just under its lowest control.
        int higher = -1;
        for (size_t i = 0; i < stack.size(); ++i) {
            if (layerOf(stack[i]) > layer) {
                higher = int(i);
                break;
            }
        }
        if (higher >= 0 && higher < at) {
            moved->stackUnder(stack[size_t(higher)]);
        } else {
            // Lowered under a lower layer: up to just over its highest control.
            int lower = -1;
            for (size_t i = stack.size(); i-- > size_t(at) + 1;) {
                if (layerOf(stack[i]) < layer) {
                    lower = int(i);
                    break;
                }
            }
            if (lower >= 0) {
                if (size_t(lower) + 1 < stack.size())
                    moved->stackUnder(stack[size_t(lower) + 1]);
                else
                    moved->raise();
            }
        }
    }
    if (rider_ && ridden_ && rider_->parentWidget() == table_ &&
        ridden_->parentWidget() == table_) {
        const std::vector<QWidget *> now = Stack(table_);
        const int riderAt = IndexOf(now, rider_);
        const int riddenAt = IndexOf(now, ridden_);
        if (riderAt < riddenAt) {
            const size_t above = size_t(riddenAt) + 1;
            if (above < now.size())
                rider_->stackUnder(now[above]);
            else
                rider_->raise();
        }
    }
    busy_ = false;
}

} // namespace quorvane::table
