#pragma once

#include <QString>
#include <cstdint>

namespace quorvane {

// One player at the table, as the table user record (command 20) describes them.
struct UserDetail
{
    QString username;  // display name
    QString face;      // face picture code, "m1" when the record has none
    uint8_t sex = 0;   // 0 female, otherwise male
    QString cardTitle; // title on the player card
    double points = 0;
    double member = 0; // membership level 0 to 6
    double gold = 0;
    double value104 = 0;
    QString levelName;
    double value128 = 0;
    double value136 = 0;
    double chipInfo = 0;
    int32_t count1 = 0;
    int32_t count2 = 0;
    int32_t wins = 0;
    int32_t losses = 0;
    QString uid;          // account (login) name
    QString bracketTitle; // shown in square brackets before the name
    QString voiceText1;   // parts of the speaker's voice file name
    QString voiceText2;
    uint8_t voiceByte = 0;
    double value226 = 0;
    int16_t vip = 0; // VIP level; 1 to 6 have an icon
};

} // namespace quorvane
