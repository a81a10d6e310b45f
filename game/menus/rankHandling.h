#pragma once
// The ranking board. There is no server and no stored table: each time the board is switched
// on, the authored rival names are drawn in a new order and given scores falling from a top
// value in random steps, and the player's row ("nameIs" with "TotalEarning" as score, on a
// green background) goes where the scores first reach the balance, or on the last row.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

#define RANKING_FIELDS(X)                                                                        \
    X(std::vector<std::string>, Names,                                                           \
      {}) /* the rivals; emptied by a build, refilled on switch-off */                           \
    /* Rows tagged "Names" and "Score" under the board, top to bottom, collected at creation. */ \
    X(std::vector<engine::Ref<engine::GameObject>>, NamesInList, {})                             \
    X(int, MaxValue, 20000)                     /* the top value the rival scores fall from */   \
    X(int, DifferenceRange, 0)                  /* the running drop below MaxValue */            \
    X(std::vector<std::string>, randomList, {}) /* this build's order of the names */            \
    X(std::vector<engine::Ref<engine::GameObject>>, AllScoresGameObject, {})                     \
    X(engine::Ref<engine::Text>, globalKillText, {}) /* the headline figure */                   \
    X(bool, isfirsttime, false) /* the player's row is placed in the current build */

class rankHandling : public engine::Behaviour {
public:
    ENGINE_TYPE(rankHandling);

    ENGINE_FIELDS(RANKING_FIELDS)

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void TotalKillbtn();
    void headshotbtn();
    // Moves every name of `inputList` into randomList in random order; inputList ends empty.
    void ShuffleList(std::vector<std::string>& inputList);

private:
    void Build();
    void SwitchOff();
    void WriteRow(int row, const std::string& rival, long long score);
    void PlacePlayer(int row);
    void ShowHeadline(const char* key);
};

}  // namespace game
