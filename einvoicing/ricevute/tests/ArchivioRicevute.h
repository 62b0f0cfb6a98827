#pragma once
// The document archive with what the import of a received invoice reads:
// the instalment tables and the import's own columns, the purchase line
// FCAR1 as import line with the types "FTA" (invoice) and "NCA" (credit
// note), the payment 3 (type 2) as the usual payment of the supplier
// "2000", the VAT codes 22, 10, 4, 15 (N1, "Escl. art.15") and 16 (N2.2);
// helpers that build documents, read rows and write legacy tables.
#include "testing/documents/ArchivioNote.h"

#include "documents/core/lert/DMLert.h"
#include "einvoicing/model/DocumentoFTE.h"
#include "platform/paradox/TabellaParadox.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

// Readable failures of text comparisons.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{";
    for (const QString& s : l) *os << "\n  \"" << s.toStdString() << '"';
    *os << " }";
}

namespace ricevute_prova {

class ArchivioRicevute : public testing_support::ArchivioNote {
protected:
    void SetUp() override;
    void TearDown() override;
    warf::TDataModuleLert& dm();
    // A new documents module: its main transaction sees what was written since.
    void nuovoModulo() { dm_.reset(); }

    // A document of 10/03/2025 numbered "FT-1" with one line per element:
    // description, quantity, price, VAT code; the total their sum.
    static TFTE_Riga linea(const QString& descrizione, double quantita, double prezzo, int codIva = 22);
    static TFTE_Documento documento(const QList<TFTE_Riga>& righe, const QString& numero = QStringLiteral("FT-1"));
    static void rata(TFTE_Documento& d, int n, const QDate& scadenza, double importo);

    // The rows of a purchase invoice in order, one text each:
    // "NRIGA|CODICEARTICOLO|DESCRIZIONE|UDM|QUANTITA|PREZZOUNITARIO|SCONTO|SCONTO2|SCONTO3|IMPORTO|CODIVA|CONTO",
    // "-" for NULL, numbers without trailing zeros.
    QStringList righe(qint64 id);
    // Rows of a statement, columns joined by "|", "-" for NULL.
    QStringList tabella(const QString& sql);

    // The legacy working folder (set as the user's "Directory di lavoro").
    QString cartellaLavoro() const { return inst.companyFolder() + QStringLiteral("contab/"); }
    // SCADFOR.DB, SCADCLI.DB and PAGAMENT.DB in their folders.
    static std::vector<plat::CampoParadox> campiScadenze(bool conIBAN);
    void scriviLegacy(const QString& sottoCartella, const QString& nome, const std::vector<plat::CampoParadox>& campi,
                      const std::vector<plat::RecordParadox>& righe);
    QString fileLegacy(const QString& sottoCartella, const QString& nome) const
    {
        return cartellaLavoro() + sottoCartella + QLatin1Char('/') + nome;
    }
    std::vector<plat::RecordParadox> leggiLegacy(const QString& sottoCartella, const QString& nome);

private:
    std::unique_ptr<warf::TDataModuleLert> dm_;
};

} // namespace ricevute_prova
