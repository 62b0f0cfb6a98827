#pragma once
// The archive of the matching tests: the document archive with the invoice
// lines (FCAR1, and FA2 of the same kind), the supplier-order line ORDF1,
// two more outgoing-note lines DDT2 and DDT3, the match schema; helpers for
// purchase invoices, notes, orders, profiles and match marks, and the
// matching window on the test user's documents data module.
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "einvoicing/match/MatchFattureForm.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

#include <ostream>

// Texts as texts in the failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace match_prova {

class ArchivioMatch : public testing_support::ArchivioNote {
protected:
    void SetUp() override;
    void TearDown() override;

    warf::TDataModuleLert& dm();
    warf::TTabXForm* ctx() { return dm().Contesto(); }
    // The window's main transaction sees what the test wrote since.
    void rinfresca();

    // A purchase invoice of FCAR1 from the supplier 2000 with its taxable total.
    qint64 fattura(const QDate& data = QDate(2024, 7, 15), double imponibile = 0);
    // A supplier order of ORDF1 from the supplier.
    qint64 ordine(const QDate& data = QDate(2024, 7, 10), const QString& fornitore = QStringLiteral("2000"));
    void rigaOrdine(qint64 id, int nriga, const QString& codice, double quantita, double prezzo);
    // A row of PROFILIMATCH.
    void profilo(int numero, const QString& lineaFatture, const QString& lineaDoc,
                 const QString& tipoImporto = QStringLiteral("ImportoDaRigaDoc"));
    // Marks a document row as matched with the invoice's row.
    void abbina(const QString& tabella, qint64 id, int nriga, qint64 idFattura, int rigaFattura);

    // The match marks as stored: "n:MATCHIDDOC/MATCHRIGDOC/MATCHRIGDOCFORZATO"
    // of each row of a document (rows table RIGHEDDTCAR, RIGHEDDT,
    // RIGHEORDF or RIGHEFATTURECAR), "n:MATCH/MATCHFORZATO" of each row of
    // an invoice, "-" for null; and the invoice's status ("-" for none).
    QString marcheDoc(const QString& tabella, qint64 id);
    QString marcheFattura(qint64 id);
    QString statusFattura(qint64 id);
    // Makes the lower row of the document the current one; false when it is
    // not listed.
    bool vaiColl(warf::TMatchFattureForm& f, const QString& linea, qint64 id, int nriga);
    bool vaiCorr(warf::TMatchFattureForm& f, int nriga);

    // The window on the invoice.
    warf::TMatchFattureForm& finestra(qint64 id);
    // "Linea/ID/NRiga=amount" of each lower row in the grid's order.
    QStringList righeColl(warf::TMatchFattureForm& f);
    // Fills the filters and runs "Elabora Match".
    void elabora(warf::TMatchFattureForm& f, const QString& profilo, const QString& inizio = QStringLiteral("01/07/2024"),
                 const QString& fine = QStringLiteral("31/07/2024"), const QString& tolleranza = QStringLiteral("0"));

    plat::ScriptedMessages messaggi;

private:
    std::unique_ptr<warf::TDataModuleLert> dm_;
    std::unique_ptr<warf::TMatchFattureForm> finestra_;
};

} // namespace match_prova
