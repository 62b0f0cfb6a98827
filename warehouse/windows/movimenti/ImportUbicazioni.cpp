/*
 * Reads a "|"-separated file and assigns locations to stock loads that have none. For each line it
 * validates the fields, takes the warehouse hold, collects the article's unlocated loads and
 * consumes them until the line's quantity is used up, splitting the last one if needed. The writes
 * of a line are committed together before the next line is read, so a stop leaves whole lines
 * stored and no half-done one. Failed statements travel as Fallimento to the line's own handler,
 * while reading and other errors reach the outer handlers.
 */
#include "warehouse/windows/movimenti/ImportUbicazioni.h"

#include <QStringList>
#include <cmath>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileCSV.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

namespace {
void informa(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }

const QString suffisso = QStringLiteral(" per aggiornamento ubicazioni in movmag. Verificare il file errore.sql");

// A failed statement: its text and values in "errore.sql", the step's message.
struct Fallimento {
    // The type does not derive from std::exception, so handlers for that class let it through and
    // it reaches the handler around the line's writes.
    QString messaggio;
};

// Runs one writing statement. On failure it first saves the SQL with its values and then throws
// the step's message, which is why the messages can refer to the file. It neither commits nor
// rolls back; that is left to the caller, so several calls form one unit.
void esegui(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri, const QString& messaggio)
{
    try {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, parametri);
        st.execute();
    } catch (const std::exception&) {
        SalvaErroreSql(sql, parametri, QString(), QStringLiteral("errore.sql"));
        throw Fallimento{messaggio};
    }
}

// The stored columns of MOVMAG, in table order (computed ones left out).
QStringList colonneMovMag(TTabXForm* ctx)
{
    // Reading the columns from the system tables lets the copy of a movement include columns added
    // to MOVMAG later. Computed columns must stay out because Firebird does not accept values for
    // them in an INSERT.
    QStringList c;
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                             "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'MOVMAG' AND "
                             "F.RDB$COMPUTED_BLR IS NULL ORDER BY R.RDB$FIELD_POSITION"));
    for (st.execQuery(); !st.eof(); st.next()) c << st.field(0).asString();
    return c;
}

// One unlocated load, kept in memory so that its row can be updated after the query is finished.
struct Carico {
    QVariant id;
    double quantita;
};
} // namespace

QString TestoTracciatoImportUbicazioni()
{
    return QStringLiteral("Il file da importare deve essere un csv con il seguente tracciato (senza riga di intestazione):"
                          "\r1. Magazzino|\r2. Ubicazione|\r3. Codice Articolo|\r4. Estensione Codice|\r5. Quantità|");
}

bool ImportaUbicazioni(TTabXForm* ctx, const QString& file)
{
    TFileCSVRead f;
    f.NomeFile = file;
    f.Separatore = QLatin1Char('|');
    f.Windows1252SeNonUtf8 = true;
    plat::Transaction& tr = ctx->IBTransaction1;
    int riga = 0;
    try {
        // The loads as committed now, by any user: the main transaction
        // holds nothing pending (every write is committed at once).
        tr.restart();
        f.Apri();
        const QStringList colonne = colonneMovMag(ctx);
        // Holds the limits of the MOVMAG columns, loaded once for the whole file. Controlla
        // returns an empty text when the value is accepted and the message to show otherwise.
        TColonneTabella limiti;
        limiti.SettaEtichetta(QStringLiteral("UBICAZIONE"), QStringLiteral("Ubicazione"));
        limiti.Carica(ctx->IBDatabase1, tr, QStringLiteral("MOVMAG"));
        // The copy of a load: every column of the movement but the key and
        // the quantity, which the copy gets new.
        QStringList elenco, origine;
        // Both lists grow in step, so each target column keeps its source at the same position.
        // Columns ID, UBICAZIONE, QUANTITA become "CAST(:NUOVOID AS BIGINT), UBICAZIONE,
        // CAST(:RESTO AS DOUBLE PRECISION)". The casts give the parameters a type, which Firebird
        // cannot infer for a bare parameter in a select list.
        for (const QString& c : colonne) {
            elenco << c;
            origine << (c == QLatin1String("ID")         ? QStringLiteral("CAST(:NUOVOID AS BIGINT)")
                        : c == QLatin1String("QUANTITA") ? QStringLiteral("CAST(:RESTO AS DOUBLE PRECISION)")
                                                         : c);
        }
        const QString sqlCopia = QStringLiteral("INSERT INTO MOVMAG (%1) SELECT %2 FROM MOVMAG WHERE ID = :ID")
                                     .arg(elenco.join(QStringLiteral(", ")), origine.join(QStringLiteral(", ")));
        for (; !f.Fine; f.Successiva()) {
            riga = f.NumeroRiga;
            const QString magazzino = f.Campo(0).trimmed(), ubicazione = f.Campo(1), articolo = f.Campo(2),
                          estensione = f.Campo(3).trimmed(), testoQuantita = f.Campo(4).trimmed();
            // A line lacking one of the four required fields, a blank line included, is skipped
            // without a message and does not stop the import. The extension may be empty. Location
            // and article are compared and stored as read, without trimming.
            if (magazzino.isEmpty() || ubicazione.isEmpty() || articolo.isEmpty() || testoQuantita.isEmpty()) continue;
            bool ok = false;
            const qint64 codiceMagazzino = magazzino.toLongLong(&ok);
            // The limits are those of a 32-bit integer because the code is narrowed to int for the
            // warehouse hold below.
            if (!ok || codiceMagazzino < INT32_MIN || codiceMagazzino > INT32_MAX) {
                informa(QStringLiteral("Attenzione: il magazzino \"%1\" della riga %2 non è un numero intero. Importazione "
                                       "interrotta: le righe precedenti sono state importate.")
                            .arg(magazzino)
                            .arg(riga));
                return false;
            }
            double resto = 0;
            // Infinite and NaN values are refused along with sizes from 1e11 up, since the loop
            // below compares and subtracts this number. Zero or a negative quantity passes, but
            // then the loop ends at once and no movement changes.
            if (!plat::strToFloat(testoQuantita, resto) || !std::isfinite(resto) || std::abs(resto) >= 1e11) {
                informa(QStringLiteral("Attenzione: la quantità \"%1\" della riga %2 non è un numero valido. Importazione "
                                       "interrotta: le righe precedenti sono state importate.")
                            .arg(testoQuantita)
                            .arg(riga));
                return false;
            }
            const QString troppo = limiti.Controlla(QStringLiteral("UBICAZIONE"), ubicazione);
            if (!troppo.isEmpty()) {
                informa(troppo + QStringLiteral(" (riga %1). Importazione interrotta: le righe precedenti sono state "
                                                "importate.")
                                     .arg(riga));
                return false;
            }
            // Held until the row is committed; refused while a closing holds
            // the row's warehouse.
            QString rifiuto;
            const auto presa = TPresaMagazzino::Prova(ctx->IBDatabase1, int(codiceMagazzino), rifiuto);
            if (!presa) {
                informa(rifiuto + QStringLiteral(" (riga %1). Importazione interrotta: le righe precedenti sono state "
                                                 "importate.")
                                      .arg(riga));
                return false;
            }
            // The unlocated loads of the article, newest first.
            std::vector<Carico> carichi;
            {
                // The inner block ends the query before the updates begin, so the rows being
                // changed are not those of an open cursor. A null quantity is read as 0.
                plat::Statement st(&ctx->IBDatabase1, &tr);
                ImpostaIstruzione(st,
                                  QStringLiteral("SELECT M.ID, M.QUANTITA FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = "
                                                 "M.CAUSALE WHERE M.MAGAZZINO = :MAGAZZINO AND M.CODICEARTICOLO = "
                                                 ":ARTICOLO AND COALESCE(M.ESTENSIONECODICEART, '') = :ESTENSIONE AND "
                                                 "COALESCE(M.UBICAZIONE, '') = '' AND C.MOVIMENTAQPRESENTE > 0 ORDER BY "
                                                 "M.DATA DESC"),
                                  {{QStringLiteral("MAGAZZINO"), codiceMagazzino},
                                   {QStringLiteral("ARTICOLO"), articolo},
                                   {QStringLiteral("ESTENSIONE"), estensione}});
                for (st.execQuery(); !st.eof(); st.next())
                    carichi.push_back({QVariant(st.field(0).asInt64()), st.field(1).isNull() ? 0.0 : st.field(1).asFloat()});
            }
            try {
                // For a line of 10 and loads of 6 and 8, the first load gets the location whole
                // and leaves 4. The second is split: a new row keeps 4 without location, and the
                // existing row gets the location with quantity 4. The total stays 14. If the loads
                // run out first, the loop ends and the line is committed with what was assigned.
                for (const Carico& c : carichi) {
                    if (resto <= 0) break;
                    // The margin absorbs floating-point residue: when the remaining quantity
                    // equals the load but for rounding, the load is taken whole and not split into
                    // a copy with a tiny rest.
                    if (resto < c.quantita - 1e-9) {
                        QString nuovo;
                        try {
                            nuovo = ctx->ValoreGeneratore(QStringLiteral("IDMOVMAGCOUNTER"));
                        } catch (const std::exception&) {
                            throw Fallimento{QStringLiteral("Errore nella aggiornamento tabella di appoggio") + suffisso};
                        }
                        // The copy must come before the update, because it takes its values from
                        // the existing row while that row still has no location. Being unlocated,
                        // the copy can be picked up by a later line for the same article.
                        esegui(ctx, sqlCopia,
                               {{QStringLiteral("NUOVOID"), nuovo.toLongLong()},
                                {QStringLiteral("RESTO"), c.quantita - resto},
                                {QStringLiteral("ID"), c.id}},
                               QStringLiteral("Errore nel popolamento tabella di appoggio") + suffisso);
                        esegui(ctx, QStringLiteral("UPDATE MOVMAG SET UBICAZIONE = :UBICAZIONE, QUANTITA = :QUANTITA WHERE ID = :ID"),
                               {{QStringLiteral("UBICAZIONE"), ubicazione},
                                {QStringLiteral("QUANTITA"), resto},
                                {QStringLiteral("ID"), c.id}},
                               QStringLiteral("Errore nell'aggiornamento ubicazioni in movmag. Verificare il file errore.sql"));
                        resto = 0;
                    } else {
                        // The load fits entirely, so its quantity stays as it is. A load of
                        // quantity 0 also gets the location and leaves the remainder unchanged.
                        esegui(ctx, QStringLiteral("UPDATE MOVMAG SET UBICAZIONE = :UBICAZIONE WHERE ID = :ID"),
                               {{QStringLiteral("UBICAZIONE"), ubicazione}, {QStringLiteral("ID"), c.id}},
                               QStringLiteral("Errore nell'aggiornamento ubicazioni in movmag. Verificare il file errore.sql"));
                        resto -= c.quantita;
                    }
                }
                // Makes the line permanent while keeping the transaction in use for the next one.
                // The hold on the warehouse is declared in the loop body and so outlives this
                // commit.
                tr.commitRetaining();
            } catch (const Fallimento& e) {
                // Undoes the current line alone, the earlier ones being committed. A failure of
                // the rollback is swallowed so that the message of the failed step is still shown.
                try { tr.rollbackRetaining(); } catch (const std::exception&) {}
                informa(e.messaggio);
                return false;
            }
        }
    } catch (const ErroreIO& e) {
        // Reading happens outside the writes of a line, so there is nothing to roll back here.
        // riga is still 0 if the file failed before its first line, and the message then leaves
        // out the line number.
        informa(QStringLiteral("Attenzione: impossibile leggere il file \"%1\"%2: %3. Importazione interrotta: le righe "
                               "precedenti sono state importate.")
                    .arg(file, riga > 0 ? QStringLiteral(" dopo la riga %1").arg(riga) : QString(), e.text()));
        return false;
    } catch (const std::exception& e) {
        // Catches what is neither a read error nor a failed step, such as a failing column query
        // or commit, and drops any writes of the unfinished line.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        informa(TestoErrore(QStringLiteral("Errore interno durante l'importazione delle ubicazioni (riga %1)").arg(riga),
                            QString::fromUtf8(e.what())));
        return false;
    }
    informa(QStringLiteral("Importazione effettuata"));
    return true;
}

} // namespace warf
