// The table's controls after the start-up set-up steps, per screen size: places from the
// 1024 x 768 design scaled, first pictures, and what is shown or hidden.
#include "core/client.h"
#include "media/controls/inode_pic.h"
#include "media/gif/uc_ani_gif.h"
#include "media/picture_resources.h"
#include "table/main_form.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane {
namespace {

struct Layout
{
    std::unique_ptr<Client> client = std::make_unique<Client>();
    std::unique_ptr<table::MainForm> form;

    // Builds a form at a given scale and runs the two start-up set-up steps on it, without a
    // command line, socket or Form_Load. The scale is set before the form is made, and the image
    // resource ids are filled in before InitTableUI runs. InitTableLayout then places the
    // controls. client is declared first, so it outlives the form that refers to it.
    explicit Layout(double scale)
    {
        client->table.ScaleX = client->table.ScaleY = scale;
        form = std::make_unique<table::MainForm>(*client);
        media::InitImageResourceIds(*client);
        form->hooks.InitTableUI();
        form->hooks.InitTableLayout();
    }
};

QRect At(QWidget *w)
{
    // The rectangle relative to the parent widget, so places are compared in the window's design
    // coordinates.
    return w->geometry();
}

bool Shows(const QPixmap &shown, int id)
{
    // True when the pixmap equals the GIF resource with this id, pixel for pixel. A resource that
    // fails to load never matches, not even an empty pixmap.
    const QPixmap expected = media::LoadGifResPicture(id, QStringLiteral("GIF"));
    return !expected.isNull() && shown.toImage() == expected.toImage();
}

// The small layout's factor, 800 / 1024 = 0.78125.
constexpr double kSmall = 800.0 / 1024.0;

TEST(TableLayout, ControlsSitInTheirDesignPlacesOnANormalScreen)
{
    Layout l(1.0);
    table::MainForm &f = *l.form;
    // Whole rectangles at scale 1, which equal the 1024 x 768 design values.
    const struct
    {
        const char *name;
        QWidget *w;
        QRect rect;
    } cases[] = {
        {"Tou0", f.Tou[0], QRect(8, 664, 88, 90)},
        {"Tou1", f.Tou[1], QRect(7, 14, 72, 62)},
        {"Tou3", f.Tou[3], QRect(693, 14, 72, 62)},
        {"Speak1", f.Speak[1], QRect(350, 88, 90, 67)}, // 14 + 1.2 x 62
        {"Speak2", f.Speak[2], QRect(936, 300, 79, 79)},
        {"AnNiu0", f.AnNiu[0], QRect(573, 730, 50, 30)},
        {"AnNiu1", f.AnNiu[1], QRect(648, 699, 60, 30)},
        {"AnNiu4", f.AnNiu[4], QRect(858, 699, 60, 30)},
        {"AnNiu5", f.AnNiu[5], QRect(648, 731, 60, 30)},
        {"AnNiu8", f.AnNiu[8], QRect(858, 731, 60, 30)},
        {"Operation0", f.Operation[0], QRect(370, 430, 95, 42)},
        {"Operation2", f.Operation[2], QRect(580, 430, 95, 42)},
        {"Sysmsg0", f.Sysmsg[0], QRect(312, 696, 281, 13)},
        {"Sysmsg1", f.Sysmsg[1], QRect(312, 709, 281, 13)},
        {"Lbchat", f.Lbchat, QRect(594, 694, 25, 33)},
        {"Chat", f.Chat, QRect()}, // made by the chat module; absent here
        {"Bird", f.Bird, QRect(936, 680, 82, 80)},
        {"Bank", f.Bank, QRect(696, 657, 55, 31)},
        {"imgLocation", f.imgLocation, QRect(629, 652, 395, 42)},
        {"imgword2", f.imgword2, QRect(663, 660, 29, 27)},
        {"ImgJadeExch", f.ImgJadeExch, QRect(0, 623, 72, 24)},
    };
    // Chat is null after these steps, so its row is skipped rather than dereferenced.
    for (const auto &c : cases) {
        if (!c.w)
            continue;
        EXPECT_EQ(At(c.w), c.rect) << c.name;
    }
    // Only positions are compared for these controls, not sizes.
    const struct
    {
        const char *name;
        QWidget *w;
        QPoint at;
    } places[] = {
        {"Nid0", f.Nid[0], {181, 700}},
        {"Level0", f.Level[0], {181, 744}},
        {"Nid2", f.Nid[2], {509, 15}},
        {"Cash3", f.Cash[3], {852, 40}},
        {"lbl_sort1", f.lbl_sort[1], {165, 64}},
        {"Location", f.Location, {760, 668}},
        {"OK0", f.OK[0], {460, 570}},
        {"OK3", f.OK[3], {885, 330}},
        {"img_vip2", f.img_vip[2], {394, 60}},
        {"ucAni_BBQS1", f.ucAni_BBQS[1], {197, 341}},
        {"Time_Img", f.Time_Img, {14, 243}},
        {"Number", f.Number, {62, 248}},
        {"lblBeishu", f.lblBeishu, {48, 582}},
        {"DW_Image", f.DW_Image, {946, 155}},
        {"imgBeishu1", f.imgBeishu1, {0, 524}},
        {"lblDifen1", f.lblDifen1, {52, 526}},
        {"lbwealth", f.lbwealth, {67, 544}},
        {"imgsezi1", f.imgsezi[1], {44, 498}},
        {"lbfont2", f.lbfont[2], {424, 344}},
    };
    for (const auto &p : places)
        EXPECT_EQ(p.w->pos(), p.at) << p.name;
}

TEST(TableLayout, ControlsScaleOnASmallScreen)
{
    Layout l(kSmall);
    table::MainForm &f = *l.form;
    // Scaled places round to the nearest pixel. Tou0's 8, 664, 88 and 90 times 0.78125 give 6.25,
    // 518.75, 68.75 and 70.3125, hence (6, 519, 69, 70). The three Operation buttons sit 82 apart.
    const struct
    {
        const char *name;
        QWidget *w;
        QRect rect;
    } cases[] = {
        {"Tou0", f.Tou[0], QRect(6, 519, 69, 70)},
        {"Tou1", f.Tou[1], QRect(5, 11, 56, 48)},
        // The bubbles keep their sizes; Speak(1) follows the scaled avatar above it.
        {"Speak1", f.Speak[1], QRect(273, 69, 90, 67)},
        {"Speak0", f.Speak[0], QRect(6, 234, 79, 79)},
        {"AnNiu1", f.AnNiu[1], QRect(506, 546, 47, 23)},
        // Each button is placed from the one before, as placed.
        {"AnNiu4", f.AnNiu[4], QRect(671, 546, 47, 23)},
        {"AnNiu5", f.AnNiu[5], QRect(506, 571, 47, 23)},
        {"Operation0", f.Operation[0], QRect(289, 336, 74, 33)},
        {"Operation1", f.Operation[1], QRect(371, 336, 74, 33)},
        {"Operation2", f.Operation[2], QRect(453, 336, 74, 33)},
        // (26 x 0.78125 + 4) / 2 = 12.16 high, the first at 541.75.
        {"Sysmsg0", f.Sysmsg[0], QRect(244, 542, 220, 12)},
        {"Sysmsg1", f.Sysmsg[1], QRect(244, 554, 220, 12)},
        {"Bank", f.Bank, QRect(544, 513, 43, 24)},
        {"ImgJadeExch", f.ImgJadeExch, QRect(0, 487, 56, 19)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(At(c.w), c.rect) << c.name;
    const struct
    {
        const char *name;
        QWidget *w;
        QPoint at;
    } places[] = {
        {"OK1", f.OK[1], {70, 258}},           {"img_vip2", f.img_vip[2], {308, 47}},
        {"Time_Img", f.Time_Img, {3, 241}},    {"Number", f.Number, {42, 245}},
        {"lblBeishu", f.lblBeishu, {41, 458}}, {"DW_Image", f.DW_Image, {742, 133}},
        {"lblDifen1", f.lblDifen1, {39, 409}}, {"lbwealth", f.lbwealth, {45, 425}},
        {"lbfont0", f.lbfont[0], {321, 219}},
    };
    for (const auto &p : places)
        EXPECT_EQ(p.w->pos(), p.at) << p.name;
    EXPECT_EQ(f.Number->font().pointSize(), 12);
    EXPECT_EQ(f.Cash[2]->font().pointSize(), 8);
    EXPECT_EQ(f.Level[0]->font().pointSize(), 8);
}

// After set-up, every seat panel shows at both scales. The match-only labels, ready marks, VIP
// badges and Operation buttons stay hidden.
TEST(TableLayout, SetUpShowsTheSeatsAndButtonsAndHidesTheHandControls)
{
    // Each check below holds for both layouts.
    for (double scale : {1.0, kSmall}) {
        Layout l(scale);
        table::MainForm &f = *l.form;
        const TableState &t = l.client->table;
        // Every seat's panel shows, the own one at the bottom included; the match labels
        // sharing their places stay hidden.
        for (size_t s = 0; s < 4; ++s) {
            for (QLabel *shown : {f.Tou[s], f.Nid[s], f.Cash[s], f.Level[s]})
                EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
            EXPECT_TRUE(f.lbl_score[s]->isHidden()) << s;
            EXPECT_TRUE(f.lbl_sort[s]->isHidden()) << s;
        }
        EXPECT_FALSE(f.imgLocation->isHidden());
        for (int s = 0; s < 4; ++s) {
            EXPECT_TRUE(f.OK[size_t(s)]->isHidden()) << s;
            EXPECT_TRUE(f.img_vip[size_t(s)]->isHidden()) << s;
        }
        for (media::inode_pic *b : f.AnNiu)
            EXPECT_FALSE(b->isHidden());
        for (media::inode_pic *b : f.Operation) {
            EXPECT_TRUE(b->isHidden());
            EXPECT_FALSE(b->isEnabled());
        }
        EXPECT_TRUE(t.TableFlags[2]) << "the start button starts locked";
        EXPECT_FALSE(f.Bank->isHidden());
        EXPECT_TRUE(f.ImgJadeTask->isHidden());
        EXPECT_EQ(f.ImgJadeTask->property("Tag").toString(), QStringLiteral("0"));
        EXPECT_FALSE(f.ImgJadeExch->isHidden());
        EXPECT_TRUE(f.lblDifen1->isHidden());
        EXPECT_TRUE(f.lbfont[0]->isHidden());
        for (int16_t v : f.SeatVoiceSet) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 4);
        }
        EXPECT_EQ(l.client->match.roombase, 200.0);

        // First pictures: the table buttons from their table (the small one below 1.0).
        const bool large = scale == 1.0;
        // Of the pictures checked, only the table buttons change with the scale. AnNiu0, the
        // Operation buttons, the bank and imgword1 use one id at both scales.
        EXPECT_TRUE(Shows(f.AnNiu[2]->MouseOriPic(), large ? 105 : 383));
        EXPECT_TRUE(Shows(f.AnNiu[8]->MouseOriPic(), large ? 119 : 397));
        EXPECT_TRUE(Shows(f.AnNiu[0]->MouseOriPic(), 101));
        EXPECT_TRUE(Shows(f.Operation[1]->MouseOriPic(), 414));
        EXPECT_TRUE(Shows(f.Bank->pixmap(), 450));
        EXPECT_TRUE(Shows(f.imgword1->pixmap(), 660));
        // The sixteen SZ_Image pictures use consecutive ids, 161 to 176, in index order.
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(Shows(f.SZ_Image[size_t(i)]->pixmap(), 161 + i)) << i;
        // Every tile label is a child of Pic1, so it is drawn over the table picture.
        for (QLabel *tile : f.MJ_Image)
            EXPECT_EQ(tile->parentWidget(), f.Pic1);
    }
}

} // namespace
} // namespace quorvane
