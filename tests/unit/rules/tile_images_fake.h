#pragma once

#include "core/tile_display.h"

#include <QRectF>
#include <array>
#include <set>
#include <vector>

namespace quorvane::testing {

// The 120 tile images as plain state: picture, visibility, geometry and stacking. Images
// brought to the front get ever higher z, sent to the back ever lower.
struct TileModel
{
    std::array<int, kTileImageCount> picture;
    std::array<bool, kTileImageCount> visible{};
    std::array<bool, kTileImageCount> disabled{};
    std::array<QRectF, kTileImageCount> rect{};
    std::array<int, kTileImageCount> z{};
    std::set<int> failingIds; // resources that do not load
    std::vector<int> loads;   // images loaded, in order
    int top = 0, bottom = 0;

    TileModel() { picture.fill(-1); }

    bool load(int index, int id)
    {
        if (failingIds.count(id))
            return false;
        picture.at(size_t(index)) = id;
        loads.push_back(index);
        return true;
    }
    void toFront(int index) { z.at(size_t(index)) = ++top; }
    void toBack(int index) { z.at(size_t(index)) = --bottom; }
};

// Tile images kept in a TileModel, on top of an interface that has them (TileImages, or a
// table view).
template <typename Base> class TileModelImages : public Base
{
public:
    bool loadTilePicture(int index, int id) override { return tiles.load(index, id); }
    void setTileVisible(int index, bool v) override { tiles.visible.at(size_t(index)) = v; }
    bool tileVisible(int index) const override { return tiles.visible.at(size_t(index)); }
    void setTileEnabled(int index, bool e) override { tiles.disabled.at(size_t(index)) = !e; }
    QRectF tileGeometry(int index) const override { return tiles.rect.at(size_t(index)); }
    void setTileGeometry(int index, const QRectF &r) override { tiles.rect.at(size_t(index)) = r; }
    void tileToFront(int index) override { tiles.toFront(index); }
    void tileToBack(int index) override { tiles.toBack(index); }

    TileModel tiles;
};

using FakeTileImages = TileModelImages<TileImages>;

} // namespace quorvane::testing
