/*
 * Registers every action intent, widget configuration intent and pick-list entity type of the
 * extension with the registry it is given, so the host can find each one by its typeName.
 */
#include "intents/intent_registration.hpp"

#include "intents/calendar_config_intent.hpp"
#include "intents/grade_card_intent.hpp"
#include "intents/learn_config_intent.hpp"
#include "intents/note_config_intent.hpp"
#include "intents/paper_config_intent.hpp"
#include "intents/project_config_intent.hpp"
#include "intents/reveal_card_intent.hpp"
#include "intents/todo_config_intent.hpp"
#include "intents/toggle_note_check_intent.hpp"
#include "intents/toggle_task_intent.hpp"

namespace velloquin {

void registerAppIntents(appintents::IntentRegistry& registry) {
  registry.registerIntent<ToggleTaskIntent>();
  registry.registerIntent<ToggleNoteCheckIntent>();
  registry.registerIntent<RevealCardIntent>();
  registry.registerIntent<GradeCardIntent>();

  registry.registerIntent<TodoConfigIntent>();
  registry.registerIntent<CalendarConfigIntent>();
  registry.registerIntent<ProjectConfigIntent>();
  registry.registerIntent<LearnConfigIntent>();
  registry.registerIntent<NoteConfigIntent>();
  registry.registerIntent<PaperConfigIntent>();

  // No entity header is included here directly; each one comes in through the configuration intent
  // that uses it, so removing an intent's include also drops its entity's declaration.
  registry.registerEntity<NoteEntity>();
  registry.registerEntity<BoardEntity>();
  registry.registerEntity<ProjectEntity>();
  registry.registerEntity<PaperEntity>();
  registry.registerEntity<DeckEntity>();
}

}  // namespace velloquin
