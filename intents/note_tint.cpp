/*
 * Describes NoteTint to the intents framework: a type title and, for each of the six colours, a
 * raw value and a shown name.
 */
#include "intents/note_tint.hpp"

using velloquin::NoteTint;

namespace appintents {

TypeDisplayRepresentation AppEnumDefinition<NoteTint>::typeDisplayRepresentation() { return {"Farbe"}; }

std::vector<AppEnumCase<NoteTint>> AppEnumDefinition<NoteTint>::cases() {
  // Each raw value is the string AppEnum reports for that case, as the header's salbei example
  // shows; the shown names can change separately.
  return {
      {NoteTint::papier, "papier", {"Papier", std::nullopt}},
      {NoteTint::gelb, "gelb", {"Gelb", std::nullopt}},
      {NoteTint::rosa, "rosa", {"Rosa", std::nullopt}},
      {NoteTint::salbei, "salbei", {"Salbei", std::nullopt}},
      {NoteTint::himmel, "himmel", {"Himmel", std::nullopt}},
      {NoteTint::lavendel, "lavendel", {"Lavendel", std::nullopt}},
  };
}

}  // namespace appintents
