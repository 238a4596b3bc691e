/*
 * Converts a reward to comma-separated text and back. ToString and PopulateFromString share one
 * fixed field order, so a change to either has to be matched in the other. Enums travel as member
 * names, which means renaming a member makes text stored earlier fail to parse.
 */
#include "profile/celebration_reward.h"

#include "catalogues/prop_type_names.h"
#include "profile/binary_reader.h"
#include "profile/value_text.h"

void CelebrationReward::ResetToDefaultValues() {
    *this = CelebrationReward{};
    // These two differ from the member initialisers, so a reset reward is not equal to a newly
    // constructed one, which has marlo and notset.
    characterType = Characters::CharacterType::quill;
    helmType = Helmets_HelmType::normal;
}

std::string CelebrationReward::ToString() const {
    std::string s;
    // After a reset the text begins "Notset,_notset,0,".
    for (const std::string& f : {std::string(EnumName(origin)), std::string(EnumName(rewardType)),
                                 std::to_string(amount), std::string(EnumName(characterType)),
                                 std::to_string(characterThemeIndex), std::string(EnumName(helmType)),
                                 std::string(EnumName(helmPower)), std::string(EnumName(powerupType)),
                                 std::to_string(Uid), std::to_string(rank), std::to_string(score)})
        s.append(f).append(",");
    return s;
}

namespace {
template <typename E>
E Name(std::string_view piece) {
    const auto v = ParseEnum<E>(piece);
    // The message quotes at most 32 characters of the piece, however long the input is.
    if (!v) throw PayloadError("a reward field names no member: '" + std::string(piece.substr(0, 32)) + "'");
    return *v;
}
template <typename T>
T Number(std::optional<T> v) {
    if (!v) throw PayloadError("a reward field is not a number");
    return *v;
}
}  // namespace

void CelebrationReward::PopulateFromString(std::string_view text) {
    ResetToDefaultValues();
    const auto p = ValueText::Split(text, ',');
    // Only a shortage is tested: pieces beyond the eleventh, such as an empty one after the final
    // comma, are ignored.
    if (p.size() < 11) return;
    // Fields are assigned as they parse, so an exception leaves the earlier ones already changed.
    origin = Name<CelebrationRewardOrigin>(p[0]);
    rewardType = Name<CelebrationRewardType>(p[1]);
    amount = Number(ValueText::ParseInt(p[2]));
    characterType = Name<Characters::CharacterType>(p[3]);
    characterThemeIndex = Number(ValueText::ParseInt(p[4]));
    helmType = Name<Helmets_HelmType>(p[5]);
    helmPower = Name<Helmet_HelmAbility>(p[6]);
    powerupType = Name<PropType>(p[7]);
    Uid = Number(ValueText::ParseLong(p[8]));
    rank = Number(ValueText::ParseInt(p[9]));
    score = Number(ValueText::ParseInt(p[10]));
}
