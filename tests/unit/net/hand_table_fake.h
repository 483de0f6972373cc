/*
 * Implements TableView as plain state: each control lives in a map keyed by (control, index), so
 * every call a handler makes can be read back afterwards, and tile-image calls come from the
 * TileModelImages base. Window calls change a state enum and bump counters such as shownNormal,
 * focused and exitUnloaded, so tests can count them. Z-order calls draw from two running counters,
 * so the order of bring-to-front and send-to-back calls can be read from the z values.
 */
#pragma once

#include "net/table_view.h"
#include "unit/rules/tile_images_fake.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <map>
#include <utility>

namespace quorvane::net::testing {

// A table window as plain state, for the hand handlers' tests.
class HandTableFake : public quorvane::testing::TileModelImages<TableView>
{
public:
    // The last value each setter wrote for one control. Fields never set keep these defaults.
    struct Control
    {
        bool visible = false;
        bool enabled = false;
        QString caption;
        QColor colour;
        QString tag;
        int picture = -1; // the resource shown
        QRect rect;
        int z = 0;
    };

    // at inserts a default control on first use. get never inserts and returns a default for an
    // unknown key, so reads do not add entries.
    Control &at(Ctl c, int i = 0) { return controls[{c, i}]; }
    Control get(Ctl c, int i = 0) const
    {
        const auto it = controls.find({c, i});
        return it == controls.end() ? Control{} : it->second;
    }

    void setVisible(Ctl c, int i, bool v) override { at(c, i).visible = v; }
    bool isVisible(Ctl c, int i) const override { return get(c, i).visible; }
    void setEnabled(Ctl c, int i, bool e) override { at(c, i).enabled = e; }
    // Each bringToFront gets a z above every earlier one, and each sendToBack a z below every
    // earlier one, while controls never moved stay at 0.
    void bringToFront(Ctl c, int i) override { at(c, i).z = ++top_; }
    void sendToBack(Ctl c, int i) override { at(c, i).z = --bottom_; }
    void setCaption(Ctl c, int i, const QString &t) override { at(c, i).caption = t; }
    QString caption(Ctl c, int i) const override { return get(c, i).caption; }
    void setTextColour(Ctl c, int i, const QColor &col) override { at(c, i).colour = col; }
    void setTag(Ctl c, int i, const QString &t) override { at(c, i).tag = t; }
    void setPicture(Ctl c, int i, const Picture &p) override
    {
        // Only resource pictures are recorded by id, and any other source records -1.
        at(c, i).picture = p.source == Picture::Source::Resource ? p.id : -1;
    }
    QRect geometry(Ctl c, int i) const override { return get(c, i).rect; }
    void setGeometry(Ctl c, int i, const QRect &r) override { at(c, i).rect = r; }
    int upperBound(Ctl c) const override
    {
        // Only the two reward-number arrays report a bound, taken from arrayUpperBound. Every
        // other control reports -1.
        return c == Ctl::APNG_JadeNum || c == Ctl::APNG_prizenum ? arrayUpperBound : -1;
    }
    void navigate(Ctl, const QString &url) override { navigated.push_back(url); }

    WindowState windowState() const override { return state; }
    void showNormal() override
    {
        state = WindowState::Normal;
        ++shownNormal;
    }
    void takeFocus() override { ++focused; }
    bool windowEnabled() const override { return enabled; }
    void setWindowEnabled(bool e) override { enabled = e; }
    double playAreaWidth() const override { return playWidth; }
    bool exitDialogVisible() const override { return exitDialog; }
    void unloadExitDialog() override
    {
        exitDialog = false;
        ++exitUnloaded;
    }
    void startShuffleTimer() override { shuffleTimer = true; }
    void playStartAnimation(const QRect &rect, int frameMs) override
    {
        animationRect = rect;
        animationFrameMs = frameMs;
    }

    std::map<std::pair<Ctl, int>, Control> controls;
    WindowState state = WindowState::Normal;
    int shownNormal = 0;
    int focused = 0;
    bool enabled = true;
    double playWidth = 0;
    bool exitDialog = false;
    int exitUnloaded = 0;
    bool shuffleTimer = false;
    std::vector<QString> navigated;
    QRect animationRect;
    int animationFrameMs = 0;
    int arrayUpperBound = -1;

private:
    // The running counters behind bringToFront and sendToBack.
    int top_ = 0, bottom_ = 0;
};

} // namespace quorvane::net::testing
