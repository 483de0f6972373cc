/*
 * Sizes, places and pictures the table window's controls once at start-up, scaling design
 * coordinates by the table's ScaleX and ScaleY and rounding to whole pixels. When X is below 1
 * (the small table), several controls take other offsets and font sizes. It also draws each seat's
 * voice set and zeroes the seats' wealth multipliers. Positions are chained: the clock hangs off
 * the banker's plate, the digits off the clock and each play button off the one before, so the
 * steps' order matters.
 */
#include "table/table_layout.h"

#include "media/controls/inode_pic.h"
#include "media/picture_resources.h"
#include "media/web_panel.h"
#include "table/main_form.h"
#include "table/table_controls.h"
#include "table/table_pictures.h"

#include <QLabel>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTime>
#include <cmath>

namespace quorvane::table {

namespace {

double Px(double v)
{
    // Rounds in the current rounding mode, by default to nearest with ties to even, so 2.5 gives
    // 2.
    return std::nearbyint(v);
}

void Place(QWidget *w, double x, double y)
{
    w->move(int(Px(x)), int(Px(y)));
}

void Points(QWidget *w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

} // namespace

std::array<int16_t, 4> DrawVoiceSets(QRandomGenerator &random)
{
    std::array<int16_t, 4> sets{};
    for (int16_t &set : sets) {
        // generateDouble lies in [0, 1), so v is 0 to 3 and the set 1 to 4; e.g. 0.6 gives v 2 and
        // set 3.
        int v = int(random.generateDouble() * 4);
        if (v > 3)
            v = 0;
        set = int16_t(v + 1);
    }
    return sets;
}

void InitTableLayout(MainForm &f)
{
    Client &c = f.client();
    const double X = c.table.ScaleX, Y = c.table.ScaleY;
    const bool small = X < 1.0;

    // 1. Voice sets, seeded from the time of day.
    QRandomGenerator random(uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
    // Two starts in the same millisecond of the day draw the same sets.
    f.SeatVoiceSet = DrawVoiceSets(random);

    // 2. The countdown beside the banker's plate.
    f.ZhiNan->hide();
    f.ZhiNan->setGeometry(3, 124, 70, 80);
    ShowPicture(f.ZhiNan, kGuidePicture);
    f.Host->setGeometry(24, 208, 70, 25);
    ShowPicture(f.Host, kHostPicture);
    f.Time_Img->resize(int(Px(81 * X)), int(Px(38 * Y)));
    ShowPicture(f.Time_Img, kClockPicture);
    // The clock lies 10 scaled pixels left of the banker's plate and 10 below it; at scale 1, Host
    // at (24, 208) with height 25 gives (14, 243).
    Place(f.Time_Img, f.Host->x() - 10 * X, f.Host->y() + f.Host->height() + 10 * Y);
    f.Number->resize(int(Px(24 * X)), int(Px(24 * Y)));
    // The digits lie 48 right and 5 down inside the clock, so the clock must be placed first.
    Place(f.Number, f.Time_Img->x() + 48 * X, f.Time_Img->y() + 5 * Y);
    if (small) {
        // On the small table the clock lines up with ZhiNan's left edge, 3, and the digits move 50
        // scaled pixels into it.
        f.Time_Img->move(f.ZhiNan->x(), f.Time_Img->y());
        Points(f.Number, 12);
        Place(f.Number, f.Time_Img->x() + 50 * X, f.Number->y());
    }

    // 3. The play buttons in a row, hidden until the own turn.
    const auto &pictures = c.media.OperationResId;
    // Entries 0, 3 and 7 of OperationResId are the three buttons' first faces; entries 6 and 10
    // give the second and third their not-picture.
    const int faces[3] = {0, 3, 7};
    for (int i = 0; i < 3; ++i) {
        media::inode_pic *b = f.Operation[size_t(i)];
        b->resize(int(Px(95 * X)), int(Px(42 * Y)));
        // Each next button lies 105 scaled pixels right of the one before on the first's row: at
        // scale 1, x is 370, 475 and 580.
        if (i == 0)
            Place(b, 370 * X, 430 * Y);
        else
            Place(b, f.Operation[size_t(i - 1)]->x() + 105 * X, f.Operation[0]->y());
        ShowPicture(b, media::ResIdValue(pictures[size_t(faces[i])]));
        if (i > 0)
            b->setiNotPic(media::LoadGifResPicture(
                media::ResIdValue(pictures[size_t(i == 1 ? 6 : 10)]), QStringLiteral("GIF")));
        b->setEnabled(false);
        b->hide();
    }

    // 4. The multiplier and the wild tile.
    f.imgBeishu->setGeometry(0, int(Px(578 * Y)), int(Px(46 * X)), int(Px(30 * Y)));
    ShowPicture(f.imgBeishu, kMultiplierPicture);
    f.lblBeishu->resize(int(Px(60 * X)), int(Px(26 * Y)));
    Place(f.lblBeishu, 48 * X, 582 * Y);
    f.Dorrow->setGeometry(int(Px(928 * X)), int(Px(100 * Y)), int(Px(90 * X)), int(Px(130 * Y)));
    ShowPicture(f.Dorrow, kWildPanelPicture);
    f.DW_Image->resize(int(Px(48 * X)), int(Px(78 * Y)));
    // The size is scaled but this position is not; only the small table replaces it with scaled
    // coordinates.
    f.DW_Image->move(946, 155);
    if (small) {
        Place(f.lblBeishu, 52 * X, 586 * Y);
        Place(f.DW_Image, 950 * X, 170 * Y);
    }

    // 5. Tiles: every picture in front, the first one last.
    for (QLabel *tile : f.MJ_Image)
        tile->raise();
    // Raising in array order leaves the last tile on top; raising tile 0 again puts it above all
    // the others.
    f.MJ_Image[0]->raise();

    // 6. Dice pictures.
    for (int i = 0; i < 16; ++i) {
        f.SZ_Image[size_t(i)]->resize(40, 40);
        ShowPicture(f.SZ_Image[size_t(i)], media::ResIdValue(c.media.DiceResId[size_t(i)]));
    }

    // 7. The message lists and the chat log button.
    QListWidget *list0 = f.Sysmsg[0], *list1 = f.Sysmsg[1];
    // On the small table each list is half of 26 scaled pixels plus 4: Y 0.78125 gives (20.3 + 4)
    // / 2, rounded to 12; otherwise 13.
    const double listHeight = small ? (26 * Y + 4) / 2 : 13;
    const double list0Top = small ? 696 * Y - 2 : 696;
    list0->setGeometry(int(Px(312 * X)), int(Px(list0Top)), int(Px(281 * X)), int(Px(listHeight)));
    // The second list starts at the unrounded top plus height, right under the first, with the
    // first's width and height.
    list1->setGeometry(list0->x(), int(Px(list0Top + listHeight)), list0->width(), list0->height());
    if (small)
        f.Lbchat->setGeometry(ScaledRect(594, 694, 25, 33, X, Y));
    else
        f.Lbchat->setGeometry(594, 694, 25, 33);
    ShowPicture(f.Lbchat, kChatLogPicture);
    f.Lbchat->show();
    list0->show();
    list1->show();

    // 8. The window's font.
    Points(&f, 10);

    // 9. The chat box.
    if (f.Chat) {
        f.Chat->setGeometry(ScaledRect(310, 728, 254, 29, X, Y));
        f.Chat->show();
    }

    // 10. The web panel in its frame, hidden until its page has loaded.
    f.Bird->setGeometry(ScaledRect(936, 680, 82, 80, X, Y));
    ShowPicture(f.Bird, kWebFramePicture);
    f.Bird->show();
    f.WebBrowser1->hide();
    // The browser is offset 2 pixels into the frame and keeps the frame's full size.
    f.WebBrowser1->setGeometry(f.Bird->x() + 2, f.Bird->y() + 2, f.Bird->width(), f.Bird->height());

    // 11. The information column on the left.
    auto column = [](QLabel *w) {
        w->raise();
        w->hide();
    };
    f.imgBeishu1->setGeometry(0, int(Px((small ? 521 : 524) * Y)), int(Px(46 * X)),
                              int(Px(24 * Y)));
    ShowPicture(f.imgBeishu1, kBasePicture);
    f.lblDifen1->resize(int(Px(56 * X)), int(Px(26 * Y)));
    Place(f.lblDifen1, (small ? 50 : 52) * X, (small ? 523 : 526) * Y);
    Points(f.lblDifen1, 18);
    f.Imgwealth->setGeometry(0, int(Px(541 * Y)), int(Px(62 * X)), int(Px(24 * Y)));
    ShowPicture(f.Imgwealth, kWealthPicture);
    f.lbwealth->resize(int(Px(60 * X)), int(Px(26 * Y)));
    Place(f.lbwealth, (small ? 57 : 67) * X, 544 * Y);
    Points(f.lbwealth, 18);
    for (int i = 0; i < 2; ++i) {
        QLabel *die = f.imgsezi[size_t(i)];
        die->resize(int(Px(28 * X)), int(Px(28 * Y)));
        Place(die, (i == 0 ? 12 : 44) * X, (small ? 495 : 498) * Y);
    }
    // Each column control is raised before it is hidden, so it is on top when it is shown later.
    for (QLabel *w :
         {f.imgBeishu1, f.lblDifen1, f.Imgwealth, f.lbwealth, f.imgsezi[0], f.imgsezi[1]})
        column(w);

    // 12. The room-rule labels in the middle.
    for (int i = 0; i < 3; ++i) {
        QLabel *rule = f.lbfont[size_t(i)];
        rule->hide();
        rule->resize(int(Px(200 * X)), int(Px(28 * Y)));
        // Rows are 32 scaled pixels apart from 280; the small table shifts them 10 pixels further
        // left.
        Place(rule, small ? 424 * X - 10 : 424 * X, (280 + 32 * i) * Y);
    }

    // 13.
    c.net.SeatWealthMutiple.fill(0);

    // The remaining pictures of the window's design: the start countdown and the dice.
    for (int i = 0; i < 3; ++i) {
        // The three countdown frames share one rectangle and take consecutive pictures from
        // kStartAnimationPicture.
        QLabel *frame = i == 0 ? f.Picture_ani1 : i == 1 ? f.Picture_ani2 : f.Picture_ani3;
        frame->setGeometry(ScaledRect(458, 370, 111, 133, X, Y));
        ShowPicture(frame, kStartAnimationPicture + i);
    }
    for (QLabel *die : f.Sai_Image)
        die->resize(int(Px(40 * X)), int(Px(40 * Y)));
    f.Zhuang->setGeometry(ScaledRect(100, 236, 30, 30, X, Y));
    f.Words->setGeometry(ScaledRect(412, 330, 200, 60, X, Y));
    ShowPicture(f.Words, kWordsPicture);
}

} // namespace quorvane::table
