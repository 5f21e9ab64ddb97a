#include "game/ui/Level_Entry.h"

#include "game/core/Roster.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Transitions.h"

namespace game {

void Level_Entry::onStart() {
  UI = FindWithTag<UI_Manager>(Tags::MainCamera);
  UI_Manager* ui = UI.get();
  if (!ui) return;
  if (duringWave) ui->Activate_UI();
  else ui->Deactivate_DuringUI();
  // A scene without a main menu of its own shows nothing after the manager's first frame.
  const int shown = ui->shownCanvas();
  if (homeCanvas >= 0 && (shown == UI_Manager::MainMenu || shown < 0)) ui->Activate_Canvas(homeCanvas);
  if (UI_Transitions* fade = ui->UI_transition.get()) fade->PlayFadeOUT();
}

}  // namespace game
