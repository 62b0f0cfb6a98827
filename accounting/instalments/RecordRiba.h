#pragma once
// The bank-receipt presentation file: the header record, seven records per
// bill (14, 20, 30, 40, 50, 51, 70) and the trailer, each of 120
// characters. The records are a function of the bills, our bank, the
// company's settings and the day alone: nothing here reads an archive.
//
// The file is read by the bank: one byte per character in Latin-1 (a
// character outside it written "?"), every record followed by CR LF.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "accounting/instalments/DMScadPag.h"

namespace warf {

class TTabXForm;

// Where record 14 carries our bank's CIN.
enum class TPosizioneCin : quint8 {
    DopoTrattino = 1,        // after the "-", every later field one place right
    ContoDebitoreCorto = 2,  // after the "-", the debtor's account cut to 11
    Nessuna = 3,             // not written
};

// How the decimal separator of the amounts is written.
enum class TRegolaSeparatore : quint8 {
    Virgola = 0,         // as formatted: the comma
    PuntoInVirgola = 1,  // a "." becomes ","
    Centesimi = 2,       // no separator, the amount in cents
    Specificato = 3,     // the separator replaced by the given one
};

// The company settings the records read.
struct TImpostazioniRiba {
    QString CodFissoTesta = QStringLiteral("IB");
    QString CodFissoCoda = QStringLiteral("EF");
    QString CodiceSIA, NomeSupporto;
    TPosizioneCin PosizioneCin = TPosizioneCin::DopoTrattino;
    QString ProvinciaIntendenza, NumAutorizzIntendenza;
    QString DataConcessIntendenza;  // dd/MM/yyyy as stored
    bool ProvinciaSeparata = false;
    TRegolaSeparatore Separatore = TRegolaSeparatore::Virgola;
    QString SeparatoreSpecificato;
    // The company (creditor).
    QString RagSoc, Indirizzo, Cap, Citta, Provincia, PI, CF;
};

// The settings as stored in the company's TABX rows (defaults for the
// missing ones).
TImpostazioniRiba LeggiImpostazioniRiba(TTabXForm& ctx);

// One bill: the instalment and its debtor.
struct TEffettoRiba {
    QDate DataScadenza;
    double Importo = 0;
    QString ABI, CAB, NContoCorrente, DescrizioneBanca;  // the debtor's bank
    QString NumeroDocumento;
    QDate DataDocumento;
    QString Note;
    QString RagSoc, PI, PIEstera, CF, Indirizzo, Cap, Citta, Provincia;
};

// The amount in a field of `larghezza` characters, two decimals and
// leading zeros, its separator written by the rule.
QString FormattaImportoRiba(double importo, int larghezza, TRegolaSeparatore regola, const QString& separatore);

// The records of the file in their order: header, the seven of each bill
// in the order given, trailer. Each is exactly 120 characters of Latin-1.
QStringList RecordRiba(const QList<TEffettoRiba>& effetti, const TBanca& nsBanca, const TImpostazioniRiba& imp,
                       const QDate& oggi);

// The bytes of the file: each record in Latin-1 followed by CR LF.
QByteArray TestoFileRiba(const QStringList& record);

} // namespace warf
