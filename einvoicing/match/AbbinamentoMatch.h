#pragma once
// The values of the matching of a purchase invoice with the documents it
// settles, without windows or archives: the match status codes, the filters
// of an elaboration, the rows of the two grids, the references typed in the
// memos of included and excluded documents, the amount of a processing
// written in a row's notes, and the automatic pairing.
//
// Amounts are kept as thousandths and quantities as hundredths (the
// decimals the grids show), so that a tolerance compares decimal values,
// never the binary neighbours of doubles.
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace warf {

// The match status of an invoice: 0 none, 1 "NULL", 2 "FULL", 3 "PART",
// 4 "ERR".
QString MatchStatusToStr(int codice);
// The code of a stored status text; anything else (a null included) is 0.
int StrToMatchStatus(const QVariant& testo);

// How the amount of a document line's rows is taken.
inline const QString ImportoDaRigaDoc = QStringLiteral("ImportoDaRigaDoc");
inline const QString ImportoDaLavSuNote = QStringLiteral("ImportoDaLavSuNote");

// One document line of the elaborated profile.
struct TLineeMatch {
    QString LineaDocPerMatch;   // the line's name
    QString TipoLineaMatch;     // FCAR, DDT, DCAR or ORDF
    bool ImportoDaLavSuNote = false;
};

// Whether the included documents come besides the documents the filters
// select, or alone.
enum class TInclusione { InAggiunta = 0, InEsclusiva = 1 };

// The filters of the last elaboration; NumeroProfilo 0 means that nothing
// has been elaborated yet, an invalid date no bound.
struct TFiltriMatch {
    qint32 NumeroProfilo = 0;
    QDate DataIniziale, DataFinale;
    bool CorrispondenzaFornitore = false;
    bool CorrispondenzaEmittente = false;
    double Tolleranza = 0;
    TInclusione Inclusione = TInclusione::InAggiunta;
    std::vector<TLineeMatch> LineeProfilo;
};

// The document kinds a profile line can search.
bool TipoLineaMatchValido(const QString& tipo);

// A row of the invoice being matched (upper grid). An ID of 0 is empty.
struct TRigaCorr {
    int NRiga = 0;
    QString CodiceArticolo, CodiceArticoloCliFor, Descrizione;
    qint64 Quantita = 0;         // hundredths
    qint64 PrezzoUnitario = 0;   // thousandths
    qint64 Importo = 0;          // thousandths
    QString Seriale;
    QString LineaDocMatch;
    qint64 IDDocMatch = 0;
    int RigaDocMatch = 0;
    int MatchRigDoc = 0;         // 1: settled in the archive
};

// A row of a linked or candidate document (lower grid).
struct TRigaColl {
    QString Linea;
    QDate DataDocumento;
    QString NumeroDocumento;
    int NRiga = 0;
    QString CodiceArticolo, CodiceArticoloCliFor, Descrizione;
    qint64 Quantita = 0;         // hundredths
    qint64 Importo = 0;          // thousandths
    QString Seriale;
    qint64 ID = 0;               // the document
    QString LineaFattMatch;
    qint64 IDFattMatch = 0;      // the invoice it is matched with or proposed for
    int RigaFattMatch = 0;
    QString Note;
    QString TipoLinea;           // FCAR, DDT, DCAR, ORDF
    int MatchRigDoc = 0;         // 1: stored as matched
    QString TipoImporto = ImportoDaRigaDoc;
    qint64 Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;   // hundredths
};

// A value read from the archive (a double, a scaled number or null) in
// thousandths or hundredths, rounded half away from zero.
qint64 InMillesimi(const QVariant& valore);
qint64 InCentesimi(const QVariant& valore);

// Whether two values of `scala` decimals (2 or 3) agree within the
// tolerance: equal with a tolerance of 0, else |a - b| <= tolerance, on the
// decimal values (the tolerance taken to six decimals).
bool ValoriConcordi(qint64 a, qint64 b, int scala, double tolleranza);

// The amount of a row whose value comes from the processing in its notes:
// the second ";" field of the first "<LAV:...>" tag, a number with the
// decimal comma, times the quantity, rounded to `decimali` decimals with
// halves to the even neighbour; in thousandths. 0 without such a tag, its
// closing ">", or a number in the field.
qint64 ImportoDaLavorazione(const QString& note, qint64 quantitaCentesimi, int decimali);

// The invoice the proposals point at.
struct TFatturaMatch {
    QString Linea;
    qint64 ID = 0;
};

// The four pairing passes over the rows as they stand after the reads:
// serial, codes, quantity and amount; then codes, quantity and amount;
// quantity and amount; amount alone. An invoice row without a pair and not
// settled takes the first document row, in the order of `coll`, that is not
// stored as matched and meets the pass; that row then points at it (a
// later invoice row may take the same row again and re-point it).
void AbbinaRighe(std::vector<TRigaCorr>& corr, std::vector<TRigaColl>& coll, const TFatturaMatch& fattura,
                 double tolleranza);

// A document reference typed in the memos: "<" line ";" id ">".
struct TRiferimentoDoc {
    QString Linea, ID;
};
QString TestoRiferimento(const QString& linea, const QString& id);
// The references of a memo text with both the line and the id, in order:
// a "<" outside a reference opens one, a ">" inside closes it, any other
// character inside is collected; text outside references is ignored.
std::vector<TRiferimentoDoc> EstraiRiferimenti(const QString& testo);

} // namespace warf
