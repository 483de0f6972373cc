/*
 * Builds every table control hidden on Pic1, then places the controls for the current layout
 * factors and gives them their first pictures. Positions come from the 1024 x 768 design, scaled
 * by ScaleX and ScaleY through ScaledPx, while some sizes, such as the seat bubbles', stay in
 * pixels. InitTableUI also resets the VIP animation counters, the button lock and hover flags and
 * some network and match fields, and calls InitPlayerPanels for the seat labels.
 * CreateTableControls must run first, because the set-up steps only use the pointers it fills.
 */
#include "table/table_controls.h"

#include "media/controls/apng.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "media/gif/uc_ani_gif.h"
#include "media/picture_resources.h"
#include "table/main_form.h"
#include "table/table_pictures.h"

#include <QLabel>
#include <cmath>

namespace quorvane::table {

namespace {

// With scaled set, the pixmap stretches to whatever geometry the set-up later gives the label.
QLabel *Picture(QWidget *parent, const QString &name, bool scaled = true)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setScaledContents(scaled);
    label->hide();
    return label;
}

// A text label of the table: plain text, light on the felt, no background.
QLabel *Caption(QWidget *parent, const QString &name, const QString &text = {},
                const char *colour = "#fff4cf")
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // A palette colour, not a style sheet: a hundred labels each with a sheet of its own make
    // the window slow to build.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(QLatin1String(colour)));
    label->setPalette(palette);
    label->hide();
    return label;
}

// The empty caption leaves only the loaded faces visible on the button.
media::inode_pic *Button(QWidget *parent, const QString &name)
{
    auto *button = new media::inode_pic(parent);
    button->setObjectName(name);
    button->setiCaption(QString());
    button->hide();
    return button;
}

void SetPointSize(QWidget *w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

void SetTag(QWidget *w, const char *tag)
{
    // Tag is a dynamic property holding a string; the set-up steps write "0" to the side buttons.
    w->setProperty("Tag", QString::fromLatin1(tag));
}

} // namespace

int ScaledPx(double value, double scale)
{
    // std::nearbyint follows the current rounding mode, which is round half to even by default. On
    // the small table, 8 * 0.78125 = 6.25 gives 6, 573 * 0.78125 = 447.66 gives 448, and 1024 *
    // 0.78125 gives exactly 800.
    return int(std::nearbyint(value * scale));
}

QRect ScaledRect(double x, double y, double w, double h, double sx, double sy)
{
    return QRect(ScaledPx(x, sx), ScaledPx(y, sy), ScaledPx(w, sx), ScaledPx(h, sy));
}

void MoveScaled(QWidget *w, double x, double y, double sx, double sy)
{
    w->move(ScaledPx(x, sx), ScaledPx(y, sy));
}

bool ShowPicture(QWidget *control, int resourceId)
{
    // Only a return of 1 from LoadGifRes counts as success; a null control loads nothing and gives
    // false.
    return control && media::LoadGifRes(resourceId, QStringLiteral("GIF"), control) == 1;
}

void CreateTableControls(MainForm &f)
{
    QWidget *table = f.Pic1;
    // Each seat from 0 to 3 gets an avatar, name, gold, level, score and rank captions, a VIP
    // badge, a ready mark and an emoticon player, each named with the seat number.
    for (int s = 0; s < 4; ++s) {
        const auto i = size_t(s);
        f.Tou[i] = Picture(table, QStringLiteral("Tou%1").arg(s));
        f.Nid[i] = Caption(table, QStringLiteral("Nid%1").arg(s));
        f.Cash[i] = Caption(table, QStringLiteral("Cash%1").arg(s), {}, "#ffd75e");
        f.Level[i] = Caption(table, QStringLiteral("Level%1").arg(s), {}, "#d9f2c4");
        f.lbl_score[i] = Caption(table, QStringLiteral("lbl_score%1").arg(s), {}, "#ffd75e");
        f.lbl_sort[i] = Caption(table, QStringLiteral("lbl_sort%1").arg(s), {}, "#d9f2c4");
        f.img_vip[i] = Picture(table, QStringLiteral("img_vip%1").arg(s));
        f.OK[i] = Picture(table, QStringLiteral("OK%1").arg(s));
        auto *emoticon = new ucAniGIF(table);
        emoticon->setObjectName(QStringLiteral("ucAni_BBQS%1").arg(s));
        emoticon->setStretch(1);
        emoticon->hide();
        f.ucAni_BBQS[i] = emoticon;
    }
    for (size_t i = 0; i < f.Speak.size(); ++i)
        f.Speak[i] = Picture(table, QStringLiteral("Speak%1").arg(i), false);
    for (size_t i = 0; i < f.AnNiu.size(); ++i)
        f.AnNiu[i] = Button(table, QStringLiteral("AnNiu%1").arg(i));
    for (size_t i = 0; i < f.Operation.size(); ++i)
        f.Operation[i] = Button(table, QStringLiteral("Operation%1").arg(i));

    f.ImgJadeTask = Picture(table, QStringLiteral("ImgJadeTask"));
    f.ImgJadeExch = Picture(table, QStringLiteral("ImgJadeExch"));
    f.Bank = Picture(table, QStringLiteral("Bank"));
    f.bt_chipinfo_close = Picture(table, QStringLiteral("bt_chipinfo_close"));
    f.imgword1 = Picture(table, QStringLiteral("imgword1"));
    f.imgword2 = Picture(table, QStringLiteral("imgword2"));
    f.imgLocation = Picture(table, QStringLiteral("imgLocation"));
    // Placed before it shows, so showing it measures nothing.
    f.imgLocation->setGeometry(629, 652, 395, 42);
    // InitPlayerPanels later replaces these unscaled design coordinates with scaled ones.
    f.imgLocation->show();
    f.lbl_matchtime = Caption(table, QStringLiteral("lbl_matchtime"));
    f.Lbchat = Picture(table, QStringLiteral("Lbchat"));
    f.Bird = Picture(table, QStringLiteral("Bird"));

    f.ZhiNan = Picture(table, QStringLiteral("ZhiNan"));
    f.Host = Picture(table, QStringLiteral("Host"));
    f.Time_Img = Picture(table, QStringLiteral("Time_Img"));
    f.Number = Caption(table, QStringLiteral("Number"), {}, "#3ddc5a");
    f.Number->setAlignment(Qt::AlignCenter);
    SetPointSize(f.Number, 14);
    f.Zhuang = Caption(table, QStringLiteral("Zhuang"), QStringLiteral("东"), "#ffe08a");
    f.imgBeishu = Picture(table, QStringLiteral("imgBeishu"));
    f.lblBeishu = Caption(table, QStringLiteral("lblBeishu"), {}, "#ffe08a");
    f.lblDifen = Caption(table, QStringLiteral("lblDifen"), {}, "#ffe08a");
    f.imgBeishu1 = Picture(table, QStringLiteral("imgBeishu1"));
    f.lblDifen1 = Caption(table, QStringLiteral("lblDifen1"), QStringLiteral("1"), "#ffe08a");
    f.Imgwealth = Picture(table, QStringLiteral("Imgwealth"));
    f.lbwealth = Caption(table, QStringLiteral("lbwealth"), QStringLiteral("1"), "#ffe08a");
    for (size_t i = 0; i < f.imgsezi.size(); ++i)
        f.imgsezi[i] = Picture(table, QStringLiteral("imgsezi%1").arg(i));
    const QString rules[3] = {QStringLiteral("骰子点数加倍"), QStringLiteral("最少金币定倍数"),
                              QStringLiteral("个人金币数封顶")};
    for (size_t i = 0; i < f.lbfont.size(); ++i)
        f.lbfont[i] = Caption(table, QStringLiteral("lbfont%1").arg(i), rules[i], "#fff4cf");
    f.Dorrow = Picture(table, QStringLiteral("Dorrow"));
    f.DW_Image = Picture(table, QStringLiteral("DW_Image"));
    f.Words = Picture(table, QStringLiteral("Words"));
    for (size_t i = 0; i < f.Sai_Image.size(); ++i)
        f.Sai_Image[i] = Picture(table, QStringLiteral("Sai_Image%1").arg(i));
    for (size_t i = 0; i < f.SZ_Image.size(); ++i)
        f.SZ_Image[i] = Picture(table, QStringLiteral("SZ_Image%1").arg(i));
    for (size_t i = 0; i < f.MJ_Image.size(); ++i)
        f.MJ_Image[i] = Picture(table, QStringLiteral("MJ_Image%1").arg(i));

    f.Picture_ani1 = Picture(table, QStringLiteral("Picture_ani1"));
    f.Picture_ani2 = Picture(table, QStringLiteral("Picture_ani2"));
    f.Picture_ani3 = Picture(table, QStringLiteral("Picture_ani3"));
    f.moveWord1 = new media::moveWord(table);
    f.moveWord1->setObjectName(QStringLiteral("moveWord1"));
    f.moveWord1->hide();
    // Every animation sheet starts hidden; the jade-number and prize-number lists start with one
    // sheet each.
    auto sheet = [table](const QString &name) {
        auto *apng = new media::APNG(table);
        apng->setObjectName(name);
        apng->hide();
        return apng;
    };
    f.APNG_Jadefinish = sheet(QStringLiteral("APNG_Jadefinish"));
    f.APNG_JadeKuang = sheet(QStringLiteral("APNG_JadeKuang"));
    f.APNG_JadeNum.push_back(sheet(QStringLiteral("APNG_JadeNum0")));
    f.APNG_prize = sheet(QStringLiteral("APNG_prize"));
    f.APNG_prizenum.push_back(sheet(QStringLiteral("APNG_prizenum0")));
}

void InitTableUI(MainForm &f)
{
    Client &c = f.client();
    TableState &t = c.table;
    // Both factors come from the table state; small means the reduced table, where ScaleX is below
    // 1.
    const double sx = t.ScaleX, sy = t.ScaleY;
    const bool small = sx < 1.0;

    // 1. Avatars.
    f.Tou[0]->setGeometry(ScaledRect(8, 664, 88, 90, sx, sy));
    // Seats 1 to 3 sit along the top edge at these design lefts, 72 x 62 each; the own avatar is
    // larger and is shown only in step 11.
    const int seatLeft[4] = {0, 7, 350, 693};
    for (int s = 1; s < 4; ++s) {
        f.Tou[size_t(s)]->setGeometry(ScaledRect(seatLeft[s], 14, 72, 62, sx, sy));
        f.Tou[size_t(s)]->show();
    }
    // Any avatar that has no picture yet gets the empty-seat picture.
    for (QLabel *tou : f.Tou) {
        if (tou->pixmap().isNull())
            ShowPicture(tou, kEmptySeatPicture);
    }

    // 2. Seat bubbles keep their own sizes.
    f.Speak[0]->setGeometry(ScaledPx(8, sx), ScaledPx(300, sy), 79, 79);
    QLabel *top = f.Tou[2];
    // The top seat's bubble goes under its avatar. At full scale the avatar's y of 14 plus 1.2
    // times its height of 62 gives 88.4, so the bubble's top is 88.
    f.Speak[1]->setGeometry(top->x(), int(std::nearbyint(top->y() + 1.2 * top->height())), 90, 67);
    f.Speak[2]->setGeometry(ScaledPx(936, sx), ScaledPx(300, sy), 79, 79);

    // 3. VIP badges.
    const int vip[4][2] = {{68, 730}, {50, 60}, {394, 60}, {740, 60}};
    for (int s = 0; s < 4; ++s) {
        QLabel *badge = f.img_vip[size_t(s)];
        badge->setGeometry(ScaledRect(vip[s][0], vip[s][1], 24, 24, sx, sy));
        badge->hide();
        badge->raise();
        // The badges' animation counters and the shared flag restart at zero with every set-up.
        t.VipAniTick[size_t(s)] = 0;
        t.VipAniFrame[size_t(s)] = 0;
    }
    t.VipAniFlag = false;

    // 4. Jade task button.
    f.ImgJadeTask->setGeometry(ScaledRect(3, 450, 64, 64, sx, sy));
    SetTag(f.ImgJadeTask, "0");
    f.ImgJadeTask->hide();
    f.ImgJadeTask->raise();
    ShowPicture(f.ImgJadeTask, 680);

    // 5. Emoticon players.
    const int emo[4][2] = {{510, 441}, {197, 341}, {452, 165}, {752, 262}};
    for (int s = 0; s < 4; ++s) {
        f.ucAni_BBQS[size_t(s)]->setGeometry(ScaledRect(emo[s][0], emo[s][1], 65, 65, sx, sy));
        f.ucAni_BBQS[size_t(s)]->raise();
    }

    // 6. Jade exchange button, at the left edge whatever the scale.
    f.ImgJadeExch->setGeometry(0, ScaledPx(623, sy), ScaledPx(72, sx), ScaledPx(24, sy));
    SetTag(f.ImgJadeExch, "0");
    f.ImgJadeExch->show();
    ShowPicture(f.ImgJadeExch, 560);

    // 7 to 10. The table buttons.
    for (int i = 1; i < 9; ++i) {
        f.AnNiu[size_t(i)]->show();
        f.AnNiu[size_t(i)]->raise();
    }
    for (int i = 0; i < 9; ++i) {
        t.TableFlags[size_t(i)] = false; // the lock of button i
        t.AnNiuHover[size_t(i)] = false;
        media::inode_pic *b = f.AnNiu[size_t(i)];
        // Button 0 is 50 design pixels wide and the others 60; on the small table, 60 becomes 47
        // (46.875 rounded).
        b->resize(ScaledPx(i == 0 ? 50 : 60, sx), ScaledPx(30, sy));
        // Normal faces use entries 0, 2 and 4 for buttons 0 to 2, then skip one, giving 8 for
        // button 3 up to 18 for button 8. The odd entries are the hover faces that AnNiu_MouseMove
        // shows, and entry 6 is the start button's continue face.
        const int entry = i <= 2 ? 2 * i : 2 * i + 2;
        ShowPicture(b, media::ResIdValue(c.media.AnNiuResId[size_t(entry)]));
        // The disabled face is the i-th picture after the base of whichever table matches the
        // screen size.
        b->setiNotPic(media::LoadGifResPicture(
            (small ? kSmallDisabledButtons : kDisabledButtons) + i, QStringLiteral("GIF")));
    }
    f.AnNiu[0]->show();
    f.AnNiu[0]->raise();
    // The start button begins locked, so a press does nothing until TableFlags[2] is cleared.
    t.TableFlags[2] = true;
    MoveScaled(f.AnNiu[0], 573, 730, sx, sy);
    MoveScaled(f.AnNiu[1], 648, 699, sx, sy);
    // Buttons 2 to 4 follow button 1 to the right, 70 design pixels apart. Button 5 starts a
    // second row 32 below button 1, and buttons 6 to 8 follow it. At full scale the columns are at
    // x 648, 718, 788 and 858, and the rows at y 699 and 731. Each step adds to the previous
    // button's rounded position, so on the small table the rounding accumulates along a row.
    for (int i = 2; i <= 8; ++i) {
        media::inode_pic *prev = f.AnNiu[size_t(i == 5 ? 1 : i - 1)];
        if (i == 5)
            f.AnNiu[5]->move(prev->x(), int(std::nearbyint(prev->y() + 32 * sy)));
        else
            f.AnNiu[size_t(i)]->move(int(std::nearbyint(prev->x() + 70 * sx)), prev->y());
    }

    // 11. Seat labels; the own seat's avatar and labels stand in the window's design.
    f.Tou[0]->show();
    f.Nid[0]->show();
    f.Cash[0]->show();
    f.Level[0]->show();
    for (int s = 1; s < 4; ++s) {
        f.Nid[size_t(s)]->show();
        f.Cash[size_t(s)]->show();
        f.Level[size_t(s)]->show();
        // On the small table, the other seats' gold and level labels and the own level label drop
        // to 8 points; the own name and gold keep their size.
        if (small) {
            SetPointSize(f.Cash[size_t(s)], 8);
            SetPointSize(f.Level[size_t(s)], 8);
        }
    }
    if (small)
        SetPointSize(f.Level[0], 8);

    // 12.
    InitPlayerPanels(f);

    // 13. Ready marks.
    const double okPlace[4][2] = {{460, 570}, {90, 280 + 50}, {460, 145}, {885, 280 + 50}};
    for (int s = 0; s < 4; ++s) {
        QLabel *mark = f.OK[size_t(s)];
        mark->hide();
        mark->setGeometry(ScaledRect(okPlace[s][0], okPlace[s][1], 56, 30, sx, sy));
        ShowPicture(mark, kReadyPicture);
    }
    // Seats 1 and 3 get y = 280 * sy + 50 * sy again: 330 at full scale, and 258 on the small
    // table (257.8125 rounded).
    f.OK[1]->move(f.OK[1]->x(), int(std::nearbyint(280 * sy + 50 * sy)));
    f.OK[3]->move(f.OK[3]->x(), int(std::nearbyint(280 * sy + 50 * sy)));

    // 14.
    c.net.PropExitDeferred = false;
    c.net.EndShowState = 0;

    // 15. Goods window button.
    ShowPicture(f.Bank, 450);
    // On the small table the goods button shrinks from 55 x 31 to 43 x 24; otherwise it keeps 55 x
    // 31.
    f.Bank->resize(small ? QSize(ScaledPx(55, sx), ScaledPx(31, sy)) : QSize(55, 31));
    MoveScaled(f.Bank, 696, 657, sx, sy);
    f.Bank->show();
    f.Bank->raise();

    // 16, 17, 18.
    f.lbl_matchtime->setText(QString());
    f.lbl_matchtime->hide();
    // Each set-up restores the match room base to 200 and the direction to 0.
    c.match.roombase = 200;
    c.match.direction = 0;
    SetTag(f.bt_chipinfo_close, "0");
    // The chip-info close button keeps 21 x 21 pixels at any scale.
    f.bt_chipinfo_close->resize(21, 21);
    ShowPicture(f.bt_chipinfo_close, 448);
}

void InitPlayerPanels(MainForm &f)
{
    const TableState &t = f.client().table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    // The own panel beside the own avatar; the other seats' panels right of their avatars.
    const QSize own(120, 20), other(150, 22);
    // place scales position and size together, so every panel label shrinks with the table.
    auto place = [&](QLabel *label, double x, double y, QSize size) {
        label->setGeometry(ScaledRect(x, y, size.width(), size.height(), sx, sy));
    };
    place(f.Nid[0], 181, 700, own);
    place(f.Cash[0], 181, 724, own);
    place(f.Level[0], 181, 744, own);
    // The score and rank labels take exactly the rectangles of the gold and level labels, here for
    // the own seat and in the loop below for the other seats.
    place(f.lbl_score[0], 181, 724, own);
    place(f.lbl_sort[0], 181, 744, own);
    // The other seats' panels start at these design lefts, with rows at 15, 40 and 64.
    const int left[4] = {0, 165, 509, 852};
    for (int s = 1; s < 4; ++s) {
        const auto i = size_t(s);
        place(f.Nid[i], left[s], 15, other);
        place(f.Cash[i], left[s], 40, other);
        place(f.Level[i], left[s], 64, other);
        place(f.lbl_score[i], left[s], 40, other);
        place(f.lbl_sort[i], left[s], 64, other);
    }
    place(f.Location, 760, 668, QSize(250, 22));

    // The two word pictures stand side by side inside the location strip's area, each tagged "0".
    f.imgword1->setGeometry(ScaledRect(635, 660, 29, 27, sx, sy));
    SetTag(f.imgword1, "0");
    ShowPicture(f.imgword1, 660);
    f.imgword1->show();
    f.imgword2->setGeometry(ScaledRect(663, 660, 29, 27, sx, sy));
    SetTag(f.imgword2, "0");
    ShowPicture(f.imgword2, 664);
    f.imgword2->show();

    // The strip is rescaled from the fixed geometry CreateTableControls gave it to the current
    // factors.
    f.imgLocation->setScaledContents(true);
    f.imgLocation->setGeometry(ScaledRect(629, 652, 395, 42, sx, sy));
    ShowPicture(f.imgLocation, kLocationStripPicture);
    f.imgLocation->show();
    // Lowering puts the strip under its siblings, so the word pictures and the location label
    // drawn on it stay above it.
    f.imgLocation->lower();
}

} // namespace quorvane::table
