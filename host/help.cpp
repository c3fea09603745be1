/*
 * Builds the German help texts. hostHelp lists every command of kCommands in one table with its
 * synopsis and summary, followed by the exit statuses. commandHelp finds one command by name and
 * fills the markers in its details. Markers are plain substrings, each replaced once by expand:
 * {tool} by the tool name, {draw} by the shared drawing options, and {kinds}, {actions} and
 * {entities} by name lists from HelpNames. The table is static; only the program and tool names
 * and the name lists vary per call.
 */
#include "host/help.hpp"

#include <fmt/format.h>

namespace host {
namespace {

// Shared by render, timeline and tap through their {draw} marker, and its columns match the option
// lines written inside the details strings. It starts with no newline and ends with one, so it
// continues directly after the preceding option line.
constexpr std::string_view kDrawOptions = R"(  --family GRÖSSE        small, medium, large oder extraLarge (auch systemSmall …);
                         ohne Angabe die kleinste Größe des Widgets
  --scheme light|dark    helles oder dunkles Erscheinungsbild (Standard: light)
  --mode full|accented|vibrant
                         Darstellung: volle Farbe, getönt oder hell auf dunkel (Standard: full)
  --set NAME=WERT        eine Einstellung des Widgets; mehrfach möglich. Auswahlen aus den
                         Daten (Projekt, Stapel …) über ihre Kennung, siehe „choices“
  --now ZEIT             die Uhr auf diesen Zeitpunkt stellen (ISO 8601, z. B. 2026-03-02T10:15;
                         ohne Zone die Ortszeit)
  --preview              die Vorschau des Widgets (ohne lesbare Daten: die Beispieldaten)
  --placeholder          den Platzhalter, den das widgetkit::Widget beim Laden zeigt
  --entry N              den Eintrag N der Zeitleiste (ab 0) statt des aktuellen
  --scale S              Bildpunkte je Punkt für PNG (Standard: 2)
)";

// One command's help. name is what commandHelp matches, and synopsis and summary make its row in
// the overview. details is the text after the synopsis in its own help, markers and all.
struct CommandHelp {
  std::string_view name;
  std::string_view synopsis;
  std::string_view summary;
  std::string_view details;
};

// `{draw}` stands for the drawing options above.
constexpr CommandHelp kCommands[] = {
    {"widgets", "widgets [--json]", "die Widgets des Pakets mit Größen und Einstellungen",
     "Listet die Widgets in ihrer festen Reihenfolge: Art, Name, Beschreibung, Größen und\n"
     "Einstellungen.\n\n  --json                 als JSON-Liste\n"},
    {"render", "render ART --out DATEI [Optionen]", "einen Eintrag zeichnen (.png, .svg, .pdf, .json)",
     "Zeichnet den aktuellen Eintrag eines Widgets. Die Endung von DATEI wählt das Format:\n"
     ".png, .svg, .pdf oder .json (die Aufstellung jedes gezeichneten Elements mit Rahmen,\n"
     "Text, Farbe, Link und Aktion). Der Ordner von DATEI muss es schon geben.\n\n"
     "  --out DATEI            die Zieldatei\n{draw}{kinds}"},
    {"timeline", "timeline ART [Optionen] [--json] [--out ORDNER]", "die Zeitleiste eines Widgets",
     "Zeigt die Einträge der Zeitleiste mit ihren Zeitpunkten und wann das Widget neu lädt.\n\n"
     "  --json                 als JSON\n"
     "  --out ORDNER           jeden Eintrag als PNG in diesen Ordner zeichnen (wird angelegt)\n{draw}{kinds}"},
    {"gallery", "gallery [--out ORDNER] [--preview] [--now ZEIT] [--scale S]",
     "jedes Widget in jeder Größe als PNG, dazu index.html",
     "Zeichnet jedes Widget in jeder Größe, hell und dunkel, in voller Farbe und getönt, als\n"
     "PNG und schreibt eine index.html, die sie nach Widget und Größe zeigt.\n\n"
     "  --out ORDNER           der Zielordner (Standard: gallery)\n"
     "  --preview              die Vorschau der Widgets; ohne lesbare Daten die Beispieldaten\n"
     "  --now ZEIT             die Uhr auf diesen Zeitpunkt stellen (ISO 8601)\n"
     "  --scale S              Bildpunkte je Punkt (Standard: 2)\n"},
    {"perform", "perform AKTION NAME=WERT …", "eine Aktion ausführen wie ein Tippen",
     "Führt eine Aktion aus, wie ein Tippen im Widget es täte, und nennt die Widget-Arten,\n"
     "die sie neu laden ließ (eine je Zeile, „*“ für alle).\n\n"
     "  --now ZEIT             die Uhr auf diesen Zeitpunkt stellen (ISO 8601)\n{actions}"},
    {"tap", "tap ART --x X --y Y [Optionen] [--print]", "auf das gezeichnete Widget tippen",
     "Zeichnet den Eintrag wie „render“ und tippt an der Stelle X, Y (Punkte ab der linken\n"
     "oberen Ecke, wie in der Aufstellung von „render … --out datei.json“). Eine Aktion wird\n"
     "ausgeführt und die neu geladenen Arten genannt; ein Link wird mit xdg-open geöffnet.\n\n"
     "  --x X                  die Stelle in Punkten von links\n"
     "  --y Y                  die Stelle in Punkten von oben\n"
     "  --print                den Link ausgeben statt ihn zu öffnen\n{draw}{kinds}"},
    {"choices", "choices ENTITÄT", "die Auswahlliste einer Einstellung",
     "Listet, was eine Einstellung zur Wahl stellt: je Zeile Kennung und Titel (und\n"
     "Untertitel), durch Tabulatoren getrennt.\n{entities}"},
    {"resolve", "resolve ENTITÄT KENNUNG …", "Kennungen einer Auswahl auflösen",
     "Löst Kennungen so auf, wie eine gespeicherte Einstellung aufgelöst wird: je Kennung eine\n"
     "Zeile wie bei „choices“. Eine Kennung, die in den Daten fehlt, erscheint mit dem Platzhalter,\n"
     "den auch das Widget zeigt (etwa der Titel „Projekt“). Kennungen, für die es nicht einmal\n"
     "einen Platzhalter gibt, nennt die Fehlerausgabe („Nicht gefunden: …“); der Status ist dann 1.\n"
     "{entities}"},
    {"add", "add [ART --family GRÖSSE [--set NAME=WERT …]]", "ein Widget platzieren",
     "Trägt ein Widget in die Liste der platzierten Widgets ein und gibt seine Kennung aus.\n"
     "Ohne ART öffnet sich das Fenster „Widgets hinzufügen“ (dazu braucht es einen Bildschirm).\n\n"
     "  --family GRÖSSE        small, medium, large oder extraLarge\n"
     "  --set NAME=WERT        eine Einstellung; mehrfach möglich (siehe „widgets“)\n{kinds}"},
    {"edit", "edit KENNUNG [--family GRÖSSE] [--set NAME=WERT …]", "ein platziertes Widget ändern",
     "Ändert Größe und Einstellungen eines platzierten Widgets, geprüft wie bei „add“; nicht\n"
     "genannte Einstellungen bleiben. Ein leerer Wert (--set board=) leert eine Auswahl.\n"
     "Ohne Optionen öffnet sich das Fenster „Widget bearbeiten …“ (dazu braucht es einen\n"
     "Bildschirm). Die Kennungen nennt „installed“.\n\n"
     "  --family GRÖSSE        small, medium, large oder extraLarge\n"
     "  --set NAME=WERT        eine Einstellung; mehrfach möglich\n"},
    {"remove", "remove KENNUNG", "ein platziertes Widget entfernen",
     "Nimmt das Widget mit dieser Kennung aus der Liste der platzierten Widgets.\n"},
    {"installed", "installed [--json]", "die platzierten Widgets",
     "Listet die platzierten Widgets: Kennung, Art, Größe und Einstellungen.\n\n"
     "  --json                 als JSON-Liste, wie die Datei sie hält\n"},
    {"host", "host [--out ORDNER]", "der laufende Host: hält ein PNG je platziertem Widget aktuell",
     "Zeichnet jedes platzierte Widget als ORDNER/KENNUNG.png und hält die Bilder aktuell:\n"
     "zu den Zeitpunkten der Einträge, zu den Ladezeitpunkten der Zeitleisten und auf\n"
     "Anfragen der Widget-Zentrale ({tool} reload). Endet mit Strg-C oder SIGTERM.\n\n"
     "  --out ORDNER           der Bilderordner (Standard: widgets im Ordner der Zentrale)\n"
     "  --now ZEIT             die Uhr auf diesen Zeitpunkt stellen (ISO 8601)\n"
     "  --scale S              Bildpunkte je Punkt (Standard: 2)\n"},
    {"desktop", "desktop [--preview] [--scheme light|dark|auto] [--mode M]",
     "die Widgets auf dem Schreibtisch, zum Anklicken",
     "Zeigt jedes platzierte Widget in einem eigenen Fenster auf dem Schreibtisch und hält\n"
     "es aktuell wie „host“. Ein Klick tut, was „tap“ tut; ziehen mit gedrückter Strg-Taste\n"
     "(oder nach langem Drücken) verschiebt ein Widget, die Stelle bleibt gespeichert\n"
     "(positions.json im Zustandsordner). Rechtsklick: bearbeiten, Größe, entfernen,\n"
     "hinzufügen. Endet mit Strg-C, SIGTERM oder dem Ende der Sitzung.\n\n"
     "  --preview              die eingebauten Beispieldaten zeigen\n"
     "  --scheme S             light, dark oder auto (Standard: wie der Schreibtisch)\n"
     "  --mode M               full, accented oder vibrant (Standard: full)\n"
     "  --now ZEIT             die Uhr auf diesen Zeitpunkt stellen (ISO 8601)\n"},
};

/// The synopses' column in the command list; the summaries start one space after it.
constexpr std::size_t kSynopsisWidth = 48;

/// Columns `text` takes on a terminal: one per character (the help has no wide ones).
std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  // Counts UTF-8 lead bytes by skipping continuation bytes (10xxxxxx): "GRÖSSE" is seven bytes but
  // six columns, and "…" is three bytes and one column.
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

std::string nameList(std::string_view heading, const std::vector<std::string>& names) {
  // An empty list yields nothing, so its marker vanishes along with the heading.
  if (names.empty()) return {};
  // E.g. heading Aktionen and names {a, b} give a blank line, "Aktionen:", then "  a" and "  b"
  // each on its own line.
  std::string text = fmt::format("\n{}:\n", heading);
  for (const auto& name : names) text += fmt::format("  {}\n", name);
  return text;
}

void replace(std::string& text, std::string_view marker, std::string_view with) {
  // Only the first occurrence is replaced, and an absent marker leaves the text unchanged; each
  // details string in kCommands carries each marker at most once.
  if (auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), with);
}

// Builds one command's help body on a copy of its details, replacing each marker in turn.
std::string expand(std::string_view details, const HelpNames& names, const widgetkit::HostIdentity& identity) {
  std::string text(details);
  // {tool} appears only in the details of host.
  replace(text, "{tool}", identity.toolName);
  // The option block ends in a newline and a name list starts with one, so {draw}{kinds} leaves a
  // blank line before the kinds' heading.
  replace(text, "{draw}", kDrawOptions);
  replace(text, "{kinds}", nameList("Widget-Arten", names.kinds));
  replace(text, "{actions}", nameList("Aktionen", names.actions));
  replace(text, "{entities}", nameList("Auswahlen", names.entities));
  return text;
}

}  // namespace

// Builds the overview printed for plain help: usage line, the command table, then a note on
// per-command help and the exit statuses.
std::string hostHelp(const widgetkit::HostIdentity& identity) {
  // The overview and each command's usage line name the program by programName; the details use
  // toolName through {tool}.
  const std::string& program = identity.programName;
  // The table follows this heading in kCommands order.
  std::string text = fmt::format("Aufruf: {} BEFEHL [OPTIONEN]\n\nBefehle:\n", program);
  for (const auto& c : kCommands) {
    // A synopsis too long for its column gets a line of its own, as long options do.
    const std::size_t width = displayWidth(c.synopsis);
    // Pads the synopsis to 48 columns so every summary starts at column 51: two spaces of indent,
    // the column, then one space. E.g. "widgets [--json]" is 16 wide and gets 32 spaces of
    // padding.
    if (width <= kSynopsisWidth) {
      text += fmt::format("  {}{:<{}} {}\n", c.synopsis, "", kSynopsisWidth - width, c.summary);
    } else {
      // The summary goes on the next line, padded by 50 to land in the same column; gallery's
      // synopsis, 59 columns wide, takes this path.
      text += fmt::format("  {}\n{:<{}} {}\n", c.synopsis, "", kSynopsisWidth + 2, c.summary);
    }
  }
  // The statuses listed here are the values of ExitStatus, 0 to 3.
  text += fmt::format("\n„{} BEFEHL --help“ beschreibt einen Befehl mit seinen Optionen;\n"
                      "„{} --version“ nennt die Version.\n\n"
                      "Status: 0 bei Erfolg; 1 wenn etwas bei der Ausführung misslingt (eine Datei,\n"
                      "ein Link, der Speicher, ein unerwarteter Fehler); 2 bei einem falschen Aufruf\n"
                      "und ohne Bildschirm für ein Fenster; 3 bei host und desktop, wenn schon ein\n"
                      "anderer Host läuft.\n",
                      program, program);
  return text;
}

std::optional<std::string> commandHelp(std::string_view command, const HelpNames& names,
                                       const widgetkit::HostIdentity& identity) {
  // Exact name match in table order; an unknown name, including an empty one, gives nullopt.
  for (const auto& c : kCommands) {
    if (c.name == command) {
      // E.g. "Aufruf: <program> remove KENNUNG", a blank line, then the expanded details.
      return fmt::format("Aufruf: {} {}\n\n{}", identity.programName, c.synopsis, expand(c.details, names, identity));
    }
  }
  return std::nullopt;
}

}  // namespace host
