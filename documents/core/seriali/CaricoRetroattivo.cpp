// The retroactive change of an incoming-note row: when the supplier's
// invoice shows another price or quantity, the row and its stock movement
// are rewritten after the fact, with a trace of the old values in the row's
// notes, and the article's progressive is recalculated.
#include <QDate>
#include <cmath>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

// Checks the arguments, reads the row and compares its article, then writes row and movement in
// one short transaction of its own, commits, and recalculates the progressive. Each failure it
// detects is raised as ErroreDocumento; the return value is true whenever the call returns.
bool TDataModuleLert::ModificaCaricoRetroattiva(const QString& idDDTCar, int nRiga, const QString& codiceArticolo,
                                                const QString& estensione, double quantita, double prezzo,
                                                quint8 tipoModifica)
{
    bool ok = false;
    // Blanks around the ID are accepted; an empty text fails the conversion and is refused.
    const qint64 id = idDDTCar.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroreDocumento(QStringLiteral("L'ID del DDT di carico \"%1\" non è un numero intero").arg(idDDTCar));
    // The columns hold 11 integer digits.
    if (!std::isfinite(quantita) || std::fabs(quantita) >= 1e11)
        throw ErroreDocumento(QStringLiteral("La quantità indicata non è un numero valido"));
    // isfinite is needed next to the range test because a comparison with NaN is false and would
    // let it through. Zero and negative values pass; 1e11 itself is refused.
    if (!std::isfinite(prezzo) || std::fabs(prezzo) >= 1e11)
        throw ErroreDocumento(QStringLiteral("Il prezzo indicato non è un numero valido"));
    if (tipoModifica > 1) throw ErroreDocumento(QStringLiteral("Tipo di modifica non valido: 0 light, 1 critica"));

    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // The movement's warehouse, held from before the writes to the end of
    // the recalculation.
    std::unique_ptr<TPresaMagazzino> presa;
    // Declared after `presa`, and locals are destroyed in reverse order, so the hold on the
    // warehouse outlasts the statement and the transaction.
    auto tr = AvviaTransazioneNoWait(db);
    FineTransazione fine{*tr};
    plat::Statement s(&db, tr.get());
    const QString riga = QString::number(nRiga);

    ImpostaIstruzione(s, QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, RIFMOVMAG, PREZZOUNITARIO, "
                                        "QUANTITAINCIFRE, NOTE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID AND "
                                        "NRIGA = :NRIGA"),
                      {{QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), nRiga}});
    s.execQuery();
    if (s.eof())
        throw ErroreDocumento(QStringLiteral("Riga n° ") + riga + QStringLiteral(" del DDT di carico ") +
                              QString::number(id) + QStringLiteral(" non trovata"));
    const QString codiceRiga = s.field(0).asString();
    const QString estensioneRiga = s.field(1).asString();
    // 0 stands for a row without a stock movement. The hold, the movement's update and the
    // recalculation are then all skipped, and just the row is changed.
    const qint64 rifMovMag = s.field(2).isNull() ? 0 : s.field(2).asInt64();
    const double vecchioPrezzo = s.field(3).asFloat();
    const double vecchiaQuantita = s.field(4).asFloat();
    QString note = s.field(5).asString();
    s.close();

    // Guards against an ID and row number that point to another article: code and extension must
    // both match exactly, upper and lower case included, before anything is written.
    if (codiceRiga != codiceArticolo || estensioneRiga != estensione)
        throw ErroreDocumento(QStringLiteral("La riga n° ") + riga + QStringLiteral(" del DDT di ") +
                              QStringLiteral("carico ") + QString::number(id) +
                              QStringLiteral(" fa riferimento all'articolo \"") +
                              (codiceRiga + QLatin1Char(' ') + estensioneRiga).trimmed() + QStringLiteral("\" anziché \"") +
                              (codiceArticolo + QLatin1Char(' ') + estensione).trimmed() + QLatin1Char('"'));

    // The trace holds, separated by semicolons, the user number, today's date, the old price and
    // the old quantity. It uses the values read above, since the update further down overwrites
    // them.
    const QString tag = QLatin1Char('<') +
                        (tipoModifica == 1 ? QStringLiteral("CAMBIO_PREZZO_CRITICO") : QStringLiteral("CAMBIO_PREZZO_LIGHT")) +
                        QLatin1Char(' ') + QString::number(ctx->GetNumUser()) + QLatin1Char(';') +
                        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';') +
                        plat::floatToStr(vecchioPrezzo) + QLatin1Char(';') + plat::floatToStr(vecchiaQuantita) +
                        QLatin1Char('>');
    // The new trace goes on its own line after the existing notes, so a row changed several times
    // keeps its earlier traces in order.
    if (!note.isEmpty()) note += QLatin1Char('\r');
    note += tag;

    // The warehouse the movement belongs to (the user's current one may be
    // another): its progressive is the one the change moves.
    QString magazzino;
    if (rifMovMag != 0) {
        ImpostaIstruzione(s, QStringLiteral("SELECT MAGAZZINO FROM MOVMAG WHERE ID = :ID"),
                          {{QStringLiteral("ID"), rifMovMag}});
        s.execQuery();
        if (!s.eof() && !s.field(0).isNull()) magazzino = s.field(0).asString();
        s.close();
        // The hold is taken before the first UPDATE, so when it is refused the call ends with
        // nothing written.
        try {
            presa = std::make_unique<TPresaMagazzino>(db, magazzino.toInt());
        } catch (const TPresaRifiutata& e) {
            throw ErroreDocumento(e.testo());
        }
    }

    // The three zeros are the discounts, and the UPDATE below sets SCONTO, SCONTO2 and SCONTO3 to
    // 0 to agree with them. Changing one side alone would leave an amount that no longer follows
    // from the row's own fields.
    const double importo = Arrotonda(ModuloMagazzino->DecimaliImportiTot, ImportoRigaDDTCar(prezzo, quantita, 0, 0, 0));

    try {
        ImpostaIstruzione(s, QStringLiteral("UPDATE RIGHEDDTCAR SET PREZZOUNITARIO = :PREZZO, QUANTITAINCIFRE = :QTA, "
                                            "IMPORTO = :IMPORTO, NOTE = :NOTE, SCONTO = 0, SCONTO2 = 0, SCONTO3 = 0 "
                                            "WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                          {{QStringLiteral("PREZZO"), prezzo}, {QStringLiteral("QTA"), quantita},
                           {QStringLiteral("IMPORTO"), importo}, {QStringLiteral("NOTE"), note},
                           {QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), nRiga}});
        s.execute();
    } catch (const std::exception&) {
        // Thrown ahead of the commit, so the new values are not committed. The message names the
        // row and the document and leaves out the database's text.
        throw ErroreDocumento(QStringLiteral("Errore interno durante l'aggiornamento della riga n° ") + riga +
                              QStringLiteral(" del DDT di ") + QStringLiteral("carico ") + QString::number(id));
    }

    // Uses the same transaction as the row, so both updates are committed together or, if this one
    // fails, neither is.
    if (rifMovMag != 0) {
        try {
            ImpostaIstruzione(s, QStringLiteral("UPDATE MOVMAG SET QUANTITA = :QTA, PREZZO = :PREZZO WHERE ID = :ID"),
                              {{QStringLiteral("QTA"), quantita}, {QStringLiteral("PREZZO"), prezzo},
                               {QStringLiteral("ID"), rifMovMag}});
            s.execute();
        } catch (const std::exception&) {
            throw ErroreDocumento(
                QStringLiteral("Errore interno durante l'aggiornamento del movimento di magazzino collegato alla riga n° ") +
                riga + QStringLiteral(" del DDT di carico ") + QString::number(id));
        }
    }
    // Has to come before the recalculation, which is not given this transaction and so could not
    // count on seeing uncommitted values.
    tr->commit();

    // Empty when the row has no movement, or when the movement was not found or names no
    // warehouse; there is then no progressive to recalculate.
    if (!magazzino.isEmpty()) {
        const QString apertura = ModuloMagazzino->UltimaAperturaMagazzino(magazzino);
        QString messaggio;
        // Limited to this article and extension in the movement's warehouse, with its last opening
        // and today's date passed as dates. The update is already committed here: a failure
        // reports the message but leaves the changed row and movement in place.
        if (!ModuloMagazzino->RicalcoloProgMag(magazzino, apertura, QString(),
                                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                               codiceArticolo, estensione, messaggio))
            throw ErroreDocumento(messaggio);
    }
    return true;
}

} // namespace warf
