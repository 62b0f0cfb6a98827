#pragma once
// Valued tags in the notes of an article: "<" name "=" value ">" (the tag
// editor also takes ":" for "="). Names are compared exactly, letter case
// included. Every "<" opens a candidate that ends at the next ">"; a
// candidate without "=" or ":" (such as "<DESCRAGG>"), or whose name holds a
// "<", is ordinary text. The fourteen known tags keep a fixed order when the
// packing tags are on ("AbilitaTagBrivon").
//
// The row and header notes of documents use tags of another shape (found
// without regard to case, "<name: value>"): those live with the documents.
#include <QString>
#include <QStringList>
#include <vector>

namespace warf::tagarticolo {

struct TagValorizzato {
    QString Nome;
    QChar Separatore;       // '=' or ':'
    QString Valore;
    int Inizio = 0;         // position of "<"
    int InizioValore = 0;   // first character of the value
    int Fine = 0;           // position of ">"
    QString Testo() const { return QStringLiteral("<") + Nome + Separatore + Valore + QStringLiteral(">"); }
};

// The valued tags of a text in order of appearance (a tag never overlaps
// the one before it).
std::vector<TagValorizzato> TagValorizzati(const QString& testo);

// The value of the tag for a reader: the characters after "<" name "=" up
// to the next ">"; empty when absent. As a whole number: 0 when absent or
// not a number.
QString ValoreTag(const QString& note, const QString& nome);
int ValoreTagIntero(const QString& note, const QString& nome);

// The fourteen known tags in their order, and the caption of a tag in the
// editor (the readable caption with the packing tags on, else the name).
const QStringList& TagNoti();
QString DidascaliaTag(const QString& nome, bool tagImballo);

// The notes with the free text first, then the known tags in their fixed
// order (an empty one for each missing), then the other tags.
QString NormalizzaTag(const QString& note);
// The notes without the empty known tags ("<PzPerImballo=>" ...), trimmed.
QString RimuoviTagNotiVuoti(const QString& note);
// The text with the value of the i-th valued tag replaced by valori[i]
// (only the value; separators and the rest of the text unchanged).
QString SostituisciValori(const QString& testo, const QStringList& valori);

// "< >": the additional-description marker to insert ("<DESCRAGG>", or
// "</DESCRAGG>" once the opening one is there); empty when both are there.
QString MarcatoreDescrAgg(const QString& note);

// ---- The tags of an article's notes carried into document rows.
// "<DESCRAGG>" ... "</DESCRAGG>" delimit the part carried; "<QUDM2SUNOTE>"
// stands for the row's quantity in the second unit; "<QUDM2MADRE>" marks a
// linked article that takes its parent's quantity in the parent's second unit.
inline const QString TagDescrAgg = QStringLiteral("<DESCRAGG>");
inline const QString TagDescrAggFine = QStringLiteral("</DESCRAGG>");
inline const QString TagQUdm2SuNote = QStringLiteral("<QUDM2SUNOTE>");
inline const QString TagQUdm2Madre = QStringLiteral("<QUDM2MADRE>");

// The text between "<DESCRAGG>" and "</DESCRAGG>" (found without regard to
// case); empty when either is missing or the closing one comes first.
QString ParteDescrAgg(const QString& note);
// The note of an article prepared for a row: with `soloDescrAgg` only its
// additional-description part; every "<QUDM2SUNOTE>" replaced by quantity
// x coefficient rounded to 2 decimals (shortest text, decimal comma; empty
// without a second unit or with a coefficient below 0,0001 in absolute
// value); every "<QUDM2MADRE>" removed.
QString ElaboraNoteRiporto(const QString& note, bool soloDescrAgg, const QString& udm2, double coefficiente,
                           double quantita);

// ---- Alternative names of a kit's components, in the kit's notes: blocks
// "<DescAltComp>" component code ";" wording "</DescAltComp>", one after
// another (tags compared exactly).
inline const QString TagDescAltComp = QStringLiteral("<DescAltComp>");
inline const QString TagDescAltCompFine = QStringLiteral("</DescAltComp>");
struct DescAltComp {
    QString Componente;   // the text before the first ";"
    QString Dicitura;     // between the first and the second ";" (or to the end)
};
// The blocks in order, read while an opening tag has a closing one after it;
// the reading goes on after each closing tag.
std::vector<DescAltComp> BlocchiDescAltComp(const QString& note);

} // namespace warf::tagarticolo
