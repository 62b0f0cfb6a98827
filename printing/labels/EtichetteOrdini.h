#pragma once
// The raw QR and notes labels of the order print dialogs, as pure rules
// (the SERDOC an order must carry is the lists' rule, ControlloSerDoc of
// documents/core/lista/PaginaLista.h): a party's name on one line, the notes cut
// and wrapped to the three lines of a label, a template's text filled with
// its placeholders, and the help texts of the templates. No archive, no
// printer: the dialogs read the order and send the text.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace warf {

// Every CR LF, then every other CR or LF, made one blank.
QString SuUnaRiga(const QString& testo);

// The notes as a label prints them: the first 60 characters wrapped to 20
// columns (a line ends after the last blank, tab, hyphen or full stop
// before its 21st character, or at a CR LF of the notes; a longer run of
// other characters is not cut; nothing is broken inside quotes), the first
// three lines without the blanks and control characters around them; a
// missing line is empty. Always three lines.
QStringList RigheNoteEtichetta(const QString& note);

// A template's lines joined by CR LF after each one (the last included),
// each placeholder then replaced at every occurrence, in the order given.
QString ComponiEtichettaTXT(const QStringList& righeModello, const std::vector<std::pair<QString, QString>>& segnaposto);

// The help texts of the three templates.
enum class TEtichettaOrdine { QRCliente, QRFornitore, NoteCliente };
QString AiutoEtichettaOrdine(TEtichettaOrdine tipo);

} // namespace warf
