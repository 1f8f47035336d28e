#pragma once
// The results board (class "LEADERBOARD"): every frame it greets the player by the stored name and
// shows the best time of every story mission and city run as the stored number of seconds.
#include <array>
#include <string>
#include <string_view>

#include "catalogue/missions.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// The board's texts, stored shaped and in visual order: the title is the first text, the name and the
// second text, so that on screen it reads "good, dear NAME! here are the results of each stage".
inline constexpr std::string_view kPlayerWord = "ﻦﮑﯾﺯﺎﺑ";  // the name for an empty one
inline constexpr std::string_view kTitleAfterName =
    " ﻪﻠﺣﺮﻣ ﺮﻫ ﻪﺑ ﻁﻮﺑﺮﻣ ﺞﯾﺎﺘﻧ ﺯﺍ ﻢﻨﯾﺍ !ﻥﺎﺟ ";                    // "dear! here are…", read before the name
inline constexpr std::string_view kTitleBeforeName = " ،ﺏﻮﺧ  ";  // "good,"
inline constexpr std::string_view kSeconds = " ﻪﯿﻧﺎﺛ";

class ResultsBoard final : public Component {
public:
    static void describe(Schema<ResultsBoard>& s);

    void onTick() override;
    // Stores the name typed in the name entry, as the board shows it.
    void unsername();

private:
    using Missions = std::array<std::string, kMissionCount>;  // index 0 is mission 1
    using Labels = std::array<TextLabel, kMissionCount>;

    void showBests(const MissionColumn& keys, Missions& bests, const Labels& labels);

    TextInput nameEntry_;
    std::string playerName_;
    TextLabel title_;
    Missions storyBests_;
    Missions cityBests_;
    Labels storyLabels_;
    Labels cityLabels_;
};

}  // namespace carsim
