/*
 * Gives the contact rules and the character a shared set of answers: which detector or crash a tag
 * stands for, where an overlap lies on each axis, and how a stumble is described.
 */
#pragma once
// The character's contact enumerations (values are fixed).
enum class Character_ObstacleType {
    JumpHighBarrier = 0,
    JumpTrain = 1,
    RollBarrier = 2,
    JumpBarrier = 3,
    None = 4
};
enum class Character_CriticalHitType { Train = 0, Barrier = 1, MovingTrain = 2, FallIntoWater = 3, None = 4 };
enum class Character_StumbleType { Normal = 0, Bush = 1, Side = 2 };
enum class Character_StumbleHorizontalHit {
    Left = 0,
    LeftCorner = 1,
    Center = 2,
    RightCorner = 3,
    Right = 4
};
enum class Character_StumbleVerticalHit { Upper = 0, Middle = 1, Lower = 2 };
enum class Character_ImpactX { Left = 0, Middle = 1, Right = 2 };
// Numbered from the top down, so a larger value means a lower hit, the reverse of height.
enum class Character_ImpactY { Upper = 0, Middle = 1, Lower = 2 };
enum class Character_ImpactZ { Before = 0, Middle = 1, After = 2 };
enum class Character_OnChangeTrackDirection { Left = 0, Right = 1 };

[[nodiscard]] inline const char* CriticalHitTypeName(Character_CriticalHitType t) {
    switch (t) {
        case Character_CriticalHitType::Train:
            return "Train";
        case Character_CriticalHitType::Barrier:
            return "Barrier";
        case Character_CriticalHitType::MovingTrain:
            return "MovingTrain";
        case Character_CriticalHitType::FallIntoWater:
            return "FallIntoWater";
        // Catches None and any value outside the enumeration, so the result is never null.
        default:
            return "None";
    }
}
