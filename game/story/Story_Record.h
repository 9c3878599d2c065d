#pragma once
// Where the street stood at the end of its last frame, for the run's report.
namespace game {

struct Story_Record final {
    bool played = false; // a street ran in this process
    int episode = 0;
    int checkpoint = 0;
    int events = 0; // the size of the event set
    float character_x = 0.0f;

    static Story_Record& Run() {
        static Story_Record r;
        return r;
    }
};

} // namespace game
