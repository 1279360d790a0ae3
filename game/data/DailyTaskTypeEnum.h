/*
 * Task types count from 1; DailyTaskManager sizes its array by HeadshotContinue, which must stay
 * the highest value.
 */
#pragma once

enum class DailyTaskTypeEnum {
    Headshot = 1,
    Kill = 2,
    HitHelmet = 3,
    HitWeapon = 4,
    LevelComplete = 5,
    HeadshotContinue = 6,
};
