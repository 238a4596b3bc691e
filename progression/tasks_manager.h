#pragma once
// progression/ is the progression layer: missions and rewards on top of the profile. It may include
// profile/, catalogues/, the text table and platform/; never the run, ui/ or app/.
//
// The mission system's entry points for the run: every countable action is reported here as it happens.
// Until missions exist it records the reports (tests read them) and counts nothing toward a mission.
#include <vector>

#include "catalogues/task_target.h"

class TasksManager {
  public:
    struct Report {
        TaskTarget target;
        int magnitude;
    };
    static TasksManager& Instance();
    static void ResetInstance();

    void PlayerDidThis(TaskTarget target, int magnitude, int taskToIgnore);
    void RemoveProgressForThis(TaskTarget target);
    [[nodiscard]] bool IsTaskTargetActive(TaskTarget target) const { return false; }
    // Landing notification of the character (streak missions about staying on the ground).
    void OnChangeIsCharacterOnGround() {}

    // Recording, kept small: the newest reports only.
    [[nodiscard]] const std::vector<Report>& reports() const { return reports_; }
    [[nodiscard]] int removals() const { return removals_; }
    void SetRecording(bool on) { recording_ = on; }

  private:
    std::vector<Report> reports_;
    int removals_ = 0;
    bool recording_ = false;
};
