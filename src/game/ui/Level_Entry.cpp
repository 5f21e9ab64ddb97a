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
  if (homeCanvas >= 0 && ui->shownCanvas() == UI_Manager::MainMenu) ui->Activate_Canvas(homeCanvas);
  if (UI_Transitions* fade = ui->UI_transition.get()) fade->PlayFadeOUT();
}

}  // namespace game
