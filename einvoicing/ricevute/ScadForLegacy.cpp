/*
 * Appends the instalments of an invoice to the Paradox table SCADFOR in two steps. Prepara takes
 * hold of the table, checks that the document is not already there and writes the new version of
 * the table to a side file; Conferma puts that file in place of the table. The hold lasts from one
 * call to the other, so the same object must serve both. If it is destroyed without a successful
 * Conferma, the side file is removed.
 */
#include "einvoicing/ricevute/ScadForLegacy.h"

#include "documents/core/lert/DMLert.h"
#include "einvoicing/sales/ScadenzeLegacyFTE.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace warf {

namespace {

QString testoConnessione(const QString& file, const QString& errore)
{
    return QStringLiteral("Errore interno durante la connessione alla tabella \"") + file + QStringLiteral("\"\r") + errore;
}

} // namespace

TAccodamentoScadForLegacy::~TAccodamentoScadForLegacy()
{
    // The name is set only between a successful Prepara and a successful Conferma, so this removes
    // a file that was never swapped in.
    if (!fileNuovo_.isEmpty()) QFile::remove(fileNuovo_);
}

TAccodamentoScadForLegacy::Esito TAccodamentoScadForLegacy::Prepara(const QString& cartellaLavoro, const QDate& data,
                                                                    const QString& numero, const QString& fornitore,
                                                                    const QString& pagamento, int tipoDoc,
                                                                    double importoDocumento,
                                                                    const ArrayOfScadenze& scadenze, QString& messaggio)
{
    messaggio.clear();
    // The payment type of the supplier's payment.
    const QString filePagamenti =
        FileTabellaLegacy(cartellaLavoro, QStringLiteral("INITAB/PAGAMENT"), QStringLiteral("PAGAMENT.DB"));
    std::vector<plat::RecordParadox> pagamenti;
    QString errore;
    if (!plat::leggiTabellaParadox(filePagamenti, pagamenti, errore)) {
        messaggio = testoConnessione(filePagamenti, errore);
        return Esito::Connessione;
    }
    QVariant tipoPagamento;
    for (const plat::RecordParadox& r : pagamenti) {
        bool ok = false;
        // Codes are compared as numbers, so "01" and "1" are the same payment. If none matches,
        // the type stays an invalid QVariant and the preparation goes on.
        const double codice = CampoLegacy(r, QStringLiteral("Codice")).toString().trimmed().toDouble(&ok);
        if (ok && !pagamento.isEmpty() && codice == pagamento.toDouble()) {
            tipoPagamento = CampoLegacy(r, QStringLiteral("TipoPagamento"));
            break;
        }
    }

    file_ = FileTabellaLegacy(cartellaLavoro, QStringLiteral("SCADFOR"), QStringLiteral("SCADFOR.DB"));
    if (!QFileInfo::exists(file_)) {
        messaggio = testoConnessione(file_, QStringLiteral("File non trovato: ") + file_);
        return Esito::Connessione;
    }
    // Kept in a member, so the hold outlasts this method. Were it dropped before Conferma, rows
    // added by others in the meantime would be lost in the swap.
    blocco_ = std::make_unique<plat::BloccoTabellaParadox>(file_);
    if (!blocco_->acquisito()) {
        messaggio = testoConnessione(file_, blocco_->errore());
        return Esito::Connessione;
    }
    // Read under the hold: what another import appended is seen here.
    std::vector<plat::RecordParadox> righe;
    if (!plat::leggiTabellaParadox(file_, righe, errore)) {
        messaggio = testoConnessione(file_, errore);
        return Esito::Connessione;
    }
    // Nothing is prepared in this case, so importing the same document again does not double its
    // instalments.
    if (!RecordDelDocumentoLegacy(righe, data, numero, fornitore).empty()) return Esito::GiaPresenti;

    // The new internal codes continue from the highest one in use: after 41 the first two
    // instalments get 42 and 43, and an empty table starts from 1. The hold keeps the numbers from
    // being taken meanwhile.
    qint64 ultimo = 0;
    for (const plat::RecordParadox& r : righe)
        ultimo = std::max(ultimo, qint64(CampoLegacy(r, QStringLiteral("CodiceInterno")).toDouble()));
    std::vector<plat::RecordParadox> nuove;
    for (const TScadenza& s : scadenze) {
        plat::RecordParadox r;
        r[QStringLiteral("DataDocumento")] = data;
        r[QStringLiteral("NumeroDocumento")] = numero;
        r[QStringLiteral("CodicePersona")] = fornitore;
        r[QStringLiteral("NumeroRata")] = int(s.NUMERORATA);
        r[QStringLiteral("TotaleRate")] = int(scadenze.size());
        r[QStringLiteral("DataScadenza")] = s.DATASCADENZA;
        r[QStringLiteral("CodiceInterno")] = ++ultimo;
        r[QStringLiteral("CodicePagamento")] = pagamento;
        r[QStringLiteral("TipoPagamento")] = tipoPagamento;
        r[QStringLiteral("ImportoRata")] = s.IMPORTORATA;
        r[QStringLiteral("ImportoDocumento")] = importoDocumento;
        r[QStringLiteral("TipoDoc")] = tipoDoc;
        r[QStringLiteral("EmessaRichiestaPagamento")] = 0;
        r[QStringLiteral("Pagato")] = 0;
        r[QStringLiteral("Raggruppato")] = 0;
        nuove.push_back(std::move(r));
    }
    // The names as the table spells them.
    std::vector<plat::CampoParadox> campi;
    if (!plat::leggiCampiParadox(file_, campi, errore)) {
        messaggio = testoConnessione(file_, errore);
        return Esito::Connessione;
    }
    // Each record is rebuilt under the table's own spelling, found without regard to case:
    // "DataDocumento" becomes "DATADOCUMENTO" if the table writes it so. A name with no
    // counterpart is kept as it is.
    for (plat::RecordParadox& r : nuove) {
        plat::RecordParadox x;
        for (auto& [nome, valore] : r) {
            QString n = nome;
            for (const plat::CampoParadox& c : campi)
                if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) n = c.nome;
            x[n] = valore;
        }
        r = std::move(x);
    }
    fileNuovo_ = file_ + QStringLiteral(".nuovo");
    if (!plat::scriviTabellaAccodata(file_, nuove, fileNuovo_, errore)) {
        // With the name cleared, neither Conferma nor the destructor acts on a file that was not
        // completed. This failure is thrown, while the earlier ones are returned with a message.
        fileNuovo_.clear();
        throw ErroreDocumento(QStringLiteral("Errore interno durante la creazione delle scadenze:\r") + errore);
    }
    return Esito::Pronto;
}

bool TAccodamentoScadForLegacy::Conferma(QString& errore)
{
    // Nothing was prepared, so there is nothing to swap and the call counts as a success.
    if (fileNuovo_.isEmpty()) return true;
    const bool ok = plat::sostituisciTabellaParadox(fileNuovo_, file_, errore);
    // After a failed swap the name is kept, so that the destructor removes the side file. The hold
    // is released only after the swap, whatever its outcome.
    if (ok) fileNuovo_.clear();
    blocco_.reset();
    return ok;
}

} // namespace warf
