/*
 * Implements HandView as plain state, keeping each HandCtl control in a map keyed by (control,
 * index) with floating-point geometry. Tile calls are forwarded to a TileModel member whose arrays
 * are read and written with at(). Window calls change a state enum and bump counters, and z-order
 * calls use two running counters, so tests can read back both the final state and the order of
 * calls.
 */
#pragma once

#include "net/hand_view.h"
#include "unit/rules/tile_images_fake.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <map>
#include <utility>

namespace quorvane::net::testing {

// A table window as plain state, for the hand handlers' tests.
class FakeHandView : public HandView
{
public:
    struct Control
    {
        bool visible = false;
        bool enabled = false;
        QString caption;
        QColor colour;
        QString tag;
        int picture = -1;
        QRectF rect;
        int z = 0;
    };

    // at inserts a default control on first use. get never inserts and returns a default for an
    // unknown key.
    Control &at(HandCtl c, int i = 0) { return controls[{c, i}]; }
    Control get(HandCtl c, int i = 0) const
    {
        const auto it = controls.find({c, i});
        return it == controls.end() ? Control{} : it->second;
    }

    void setVisible(HandCtl c, int i, bool v) override { at(c, i).visible = v; }
    bool isVisible(HandCtl c, int i) const override { return get(c, i).visible; }
    void setEnabled(HandCtl c, int i, bool e) override { at(c, i).enabled = e; }
    // Each bringToFront yields a z above every earlier one, and each sendToBack one below, while
    // untouched controls stay at 0.
    void bringToFront(HandCtl c, int i) override { at(c, i).z = ++top_; }
    void sendToBack(HandCtl c, int i) override { at(c, i).z = --bottom_; }
    void setCaption(HandCtl c, int i, const QString &t) override { at(c, i).caption = t; }
    QString caption(HandCtl c, int i) const override { return get(c, i).caption; }
    void setTextColour(HandCtl c, int i, const QColor &col) override { at(c, i).colour = col; }
    void setTag(HandCtl c, int i, const QString &t) override { at(c, i).tag = t; }
    // A negative id is refused with false and leaves the control unchanged. Any other id is
    // recorded and accepted.
    bool setPicture(HandCtl c, int i, int id) override
    {
        if (id < 0)
            return false;
        at(c, i).picture = id;
        return true;
    }
    QRectF geometry(HandCtl c, int i) const override { return get(c, i).rect; }
    void move(HandCtl c, int i, double left, double top) override
    {
        // Only the top-left corner moves, and the size stays as it was.
        at(c, i).rect.moveTo(left, top);
    }
    void setGeometry(HandCtl c, int i, const QRectF &r) override { at(c, i).rect = r; }
    int upperBound(HandCtl c) const override
    {
        // Only the jade and prize-number arrays report a bound. Every other control reports -1.
        return c == HandCtl::APNG_JadeNum || c == HandCtl::APNG_prizenum ? arrayUpperBound : -1;
    }
    void navigate(HandCtl, const QString &url) override { navigated.push_back(url); }

    HandWindowState windowState() const override { return state; }
    void showNormal() override
    {
        state = HandWindowState::Normal;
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
    // The requested interval is kept, so a test can check it and also see that the timer was
    // started at all.
    void startShuffleTimer(int ms) override { shuffleInterval = ms; }
    void playStartAnimation(const QRectF &rect, int frameMs) override
    {
        animationRect = rect;
        animationFrameMs = frameMs;
    }

    // Loading is passed to the tile model, and its success or failure is returned unchanged.
    bool loadTilePicture(int index, int id) override { return tiles.load(index, id); }
    // at() checks the index against the model's arrays.
    void setTileVisible(int index, bool v) override { tiles.visible.at(size_t(index)) = v; }
    bool tileVisible(int index) const override { return tiles.visible.at(size_t(index)); }
    QRectF tileGeometry(int index) const override { return tiles.rect.at(size_t(index)); }
    void setTileGeometry(int index, const QRectF &r) override { tiles.rect.at(size_t(index)) = r; }
    void tileToFront(int index) override { tiles.toFront(index); }
    void tileToBack(int index) override { tiles.toBack(index); }

    std::map<std::pair<HandCtl, int>, Control> controls;
    quorvane::testing::TileModel tiles;
    HandWindowState state = HandWindowState::Normal;
    int shownNormal = 0;
    int focused = 0;
    bool enabled = true;
    double playWidth = 0;
    bool exitDialog = false;
    int exitUnloaded = 0;
    int shuffleInterval = 0;
    std::vector<QString> navigated;
    QRectF animationRect;
    int animationFrameMs = 0;
    int arrayUpperBound = -1;

private:
    int top_ = 0, bottom_ = 0;
};

} // namespace quorvane::net::testing
