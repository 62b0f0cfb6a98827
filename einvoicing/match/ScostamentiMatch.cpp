// The matching window's deviation sheet: for every invoice row matched one
// to one with an incoming-note row, the purchase price it confirms beside
// the article's sale price and average cost.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "documents/core/lert/DMLert.h"
#include "einvoicing/match/ComandiMatch.h"
#include "einvoicing/match/MatchFattureForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "platform/report/Spreadsheet.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// Pairs corr_ with coll_ in memory and queries only for warehouse, opening and article figures.
// The read transaction and its statements live in an inner block that closes before the first
// message or file dialog, so they are not held while the user decides.
void TMatchFattureForm::ButtonExcelScostamentiClick()
{
    TTabXForm* ctx = contesto();
    plat::Database& db = ctx->IBDatabase1;
    const QString corrente = ModuloDocumenti->ModuloMagazzino ? ModuloDocumenti->ModuloMagazzino->MagazzinoCorrente
                                                              : QString();
    std::vector<std::vector<QVariant>> righe;
    // Tells apart two reasons for an empty result: no invoice row matched to a document, or
    // matched rows of which none can be computed.
    bool abbinate = false;
    {
        TransazioneLettura lettura(&db);
        plat::Statement linea(&db, lettura.get()), articolo(&db, lettura.get());
        // The line's linked warehouse wins and the current one is only the fallback. The subquery
        // repeats the same COALESCE so that the opening belongs to the warehouse returned beside
        // it, and takes the latest by date.
        const QString testoLinea = QStringLiteral(
            "SELECT COALESCE(L.MAGAZZINOCOLLEGATO, :CORRENTE), (SELECT FIRST 1 A.IDAPERTURA FROM APERTUREMAG A "
            "WHERE A.MAGAZZINO = COALESCE(L.MAGAZZINOCOLLEGATO, :CORRENTE) ORDER BY A.DATAAPERTURA DESC) "
            "FROM LINEE L WHERE L.NOME = :LINEA");
        // The LEFT JOIN keeps an article that has no progressive for this warehouse and opening:
        // its average cost comes back as NULL and the row is still listed.
        const QString testoArticolo = QStringLiteral(
            "SELECT A.DESCRIZIONE1, A.PREZZOVENDITA, P.PREZZOMEDIO FROM ANAMAG A LEFT JOIN PROGMAG P ON "
            "P.CODICE = A.CODICE AND COALESCE(P.ESTENSIONE, '') = '' AND P.MAGAZZINO = :MAGAZZINO "
            "AND P.IDAPERTURA = :APERTURA WHERE A.CODICE = :CODICE AND COALESCE(A.ESTENSIONE, '') = ''");
        // The article has no extension: its progressive is the one whose
        // extension is empty, whether stored as NULL or as ''.
        // The current warehouse only when it is a number.
        bool numerico = false;
        // The flag decides, not the value, because toLongLong gives 0 for bad text: an empty
        // string binds NULL, while "3" binds 3.
        const qint64 magCorrente = corrente.trimmed().toLongLong(&numerico);
        const QVariant valoreCorrente = numerico ? QVariant(magCorrente) : QVariant();

        for (const TRigaCorr& c : corr_) {
            // A row can be settled without a document; with no document id there is no price to
            // compare.
            if (c.MatchRigDoc != 1 || c.IDDocMatch == 0) continue;
            abbinate = true;
            const TRigaColl* unica = nullptr;
            int quante = 0;
            // The link is followed from the document side, by the invoice and row each document
            // row names. Two hits make quante 2 and the invoice row is skipped as a multiple
            // match; with none, unica stays null, so the count must be tested before unica is
            // read.
            for (const TRigaColl& r : coll_)
                if (r.IDFattMatch == fattura_.ID && r.RigaFattMatch == c.NRiga) {
                    ++quante;
                    unica = &r;
                }
            if (quante != 1 || unica->TipoLinea != QLatin1String("DCAR")) continue;

            ImpostaIstruzione(linea, testoLinea,
                              {{QStringLiteral("CORRENTE"), valoreCorrente}, {QStringLiteral("LINEA"), unica->Linea}});
            linea.execQuery();
            // The first column is NULL when the line has no linked warehouse and the current one
            // is not a number; such a row is skipped like one whose line is not in LINEE.
            const bool lineaTrovata = !linea.eof() && !linea.field(0).isNull();
            const QVariant magazzino = lineaTrovata ? QVariant(linea.field(0).asInt64()) : QVariant();
            // A warehouse without openings binds 0, not NULL. Both values are copied out here
            // because the statement is closed before they are used.
            const QVariant apertura =
                lineaTrovata ? QVariant(linea.field(1).isNull() ? qint64(0) : linea.field(1).asInt64()) : QVariant();
            // Closed ahead of the continue, so that the statement is free for the next invoice row
            // on either path.
            linea.close();
            if (!lineaTrovata) continue;

            ImpostaIstruzione(articolo, testoArticolo,
                              {{QStringLiteral("MAGAZZINO"), magazzino},
                               {QStringLiteral("APERTURA"), apertura},
                               {QStringLiteral("CODICE"), unica->CodiceArticolo}});
            articolo.execQuery();
            if (!articolo.eof()) {
                // A NULL price or cost stays a null value instead of becoming 0, so a missing
                // figure is not taken for a real zero.
                auto valore = [&](int i) { return articolo.field(i).isNull() ? QVariant() : QVariant(articolo.field(i).asFloat()); };
                righe.push_back(RigaScostamento(unica->CodiceArticolo,
                                                articolo.field(0).isNull() ? QString() : articolo.field(0).asString(),
                                                valore(1), unica->Importo, unica->Quantita, valore(2)));
            }
            articolo.close();
        }
    }

    // Must come before the test on righe, which is empty in this case too and would give the less
    // exact message.
    if (!abbinate) {
        Avviso(QStringLiteral("Nessuna riga fattura risulta abbinata ad un documento collegato: impossibile procedere con "
                              "calcolo scostamenti"));
        return;
    }
    if (righe.empty()) {
        Avviso(QStringLiteral("Nessuna riga fattura risulta abbinata ad un DDT di carico oppure sono presenti solo "
                              "abbinamenti multipli: impossibile procedere con calcolo scostamenti"));
        return;
    }
    // Only a notice: with 7 computed rows out of 10 it says so, and the saving goes on with the 7.
    if (righe.size() != corr_.size())
        Avviso(QStringLiteral("Attenzione: scostamento calcolato solo su ") + QString::number(righe.size()) +
               QStringLiteral(" righe di ") + QString::number(corr_.size()) +
               QStringLiteral(", in quanto o mancano abbinamenti, o ci sono abbinamenti particolari (es. multipli), o gli "
                              "abbinamenti non sono con DDT di carico"));

    const QString proposto = QDir::home().filePath(QStringLiteral("Scostamenti.xls"));
    // When ScegliFileScostamenti is set it replaces the dialog, and receives the same proposed
    // path. An empty answer from either ends the command with nothing written.
    const QString scelto = ScegliFileScostamenti
                               ? ScegliFileScostamenti(proposto)
                               : QFileDialog::getSaveFileName(this, QStringLiteral("Salva scostamenti"), proposto,
                                                              QStringLiteral("File Excel (*.xls)"));
    if (scelto.trimmed().isEmpty()) return;
    const QFileInfo info(scelto);
    // Only the last suffix is replaced: "marzo.csv" and "marzo" both give "marzo.xls", and
    // "marzo.2.csv" gives "marzo.2.xls".
    const QString nome = info.dir().filePath(info.completeBaseName() + QStringLiteral(".xls"));
    QString errore;
    if (!plat::report::writeSpreadsheet(nome, QStringLiteral("Foglio1"), TitoliScostamenti(), righe, &errore)) {
        Errore(QStringLiteral("Errore interno durante il salvataggio del file:\r") + errore);
        return;
    }
    Informazione(QStringLiteral("File salvato"));
}

} // namespace warf
