// What has already happened to an order: whether it is committed and
// whether its commitment may still be taken back. Reads only, on the main
// transaction.
#include <QVariant>
#include <vector>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/DMVelmoMovimentiTipi.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

using movimenti::Testo;

void avviso(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK); }

qint64 conta(TTabXForm& ctx, const QString& sql, const ParametriSql& par)
{
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ImpostaIstruzione(st, sql, par);
    st.execQuery();
    const qint64 n = st.eof() ? 0 : st.field(0).asInt64();
    st.close();
    return n;
}

// A header that is not found and one whose type gives no causal both leave causale empty, so the
// callers below test causale alone.
struct TestataNota {
    bool trovata = false;
    QVariant linea, tipoDocumento;
    bool fatturato = false;
    QString causale, collegato;
};

bool eNota(const QString& tabella) { return tabella == QLatin1String("DDT") || tabella == QLatin1String("DDTCAR"); }

// Only the document tables named here ever reach a statement.
bool tabellaDocumento(const QString& tabella)
{
    return eNota(tabella) || tabella == QLatin1String("FATTURE") || tabella == QLatin1String("FATTURECAR") ||
           tabella == QLatin1String("CORRISP");
}

// Reads the header first, then looks up its line and type in TIPIDOC. A NULL LINEA or
// TIPODOCUMENTO equals nothing in SQL, so the second read then finds no row and causale stays
// empty.
TestataNota leggiTestataNota(TTabXForm& ctx, const QString& tabella, qint64 id)
{
    TestataNota t;
    // The table name is joined into the statement as text, so this test must stay ahead of it. A
    // refused name gives the empty header, which callers report as a missing causal.
    if (!tabellaDocumento(tabella)) return t;
    {
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        // The third column is present for every table, as FATTURATO or as a literal 0, so field(2)
        // can be read without asking which table it was. COALESCE makes an unset flag count as not
        // invoiced.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT LINEA, TIPODOCUMENTO, ") +
                              (eNota(tabella) ? QStringLiteral("COALESCE(FATTURATO, 0)") : QStringLiteral("0")) +
                              QStringLiteral(" FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id}});
        st.execQuery();
        if (!st.eof()) {
            t.trovata = true;
            t.linea = st.field(0).v;
            t.tipoDocumento = st.field(1).v;
            t.fatturato = st.field(2).asInt64() != 0;
        }
        st.close();
    }
    if (!t.trovata) return t;
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT CAUMAG, COLLEGATOACLIOFOR FROM TIPIDOC WHERE LINEA = :LINEA AND "
                                     "TIPODOCUMENTO = :TIPO"),
                      {{QStringLiteral("LINEA"), t.linea}, {QStringLiteral("TIPO"), t.tipoDocumento}});
    st.execQuery();
    if (!st.eof()) {
        t.causale = Testo(st.field(0).v);
        t.collegato = Testo(st.field(1).v);
    }
    st.close();
    return t;
}

// One stock movement with its article key, code plus extension, by which it is matched to invoice
// rows. A NULL extension is read as an empty text so that the two sides can compare equal.
struct MovNota {
    qint64 id;
    QString codice, estensione;
};

// Lists the movements made under the causal and line of the document's own type. One with the same
// document id but another causal or line is left out, and so does not make the document count as
// moved.
std::vector<MovNota> movimentiNota(TTabXForm& ctx, const TestataNota& t, qint64 id)
{
    std::vector<MovNota> m;
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT ID, CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') FROM MOVMAG WHERE "
                                     "RIFIDDOC = :ID AND CAUSALE = :CAU AND RIFLINEADOC = :LINEA ORDER BY ID"),
                      {{QStringLiteral("ID"), id}, {QStringLiteral("CAU"), t.causale}, {QStringLiteral("LINEA"), t.linea}});
    st.execQuery();
    while (!st.eof()) {
        m.push_back(MovNota{st.field(0).asInt64(), Testo(st.field(1).v), Testo(st.field(2).v)});
        st.next();
    }
    st.close();
    return m;
}

QString testoErrore(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    return QString::fromUtf8(e.what());
}

} // namespace

// Asks three questions in turn: does the order have movements, does a note row point at one, does
// a stock movement point at one. The first answer that settles the case ends the method, so an
// order with both notes and stock movements shows the note warning alone.
int TDataModuleVelmoElab::VerificaImpegnato(const QString& idOrdine, const QString& tipo)
{
    TTabXForm& ctx = *Contesto();
    // Blanks and case aside, anything but F is taken as a customer order: " f " reads ORDF, while
    // C or an empty text reads ORDC.
    const bool fornitore = tipo.trimmed().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    const qint64 id = movimenti::IdDocumento(idOrdine);
    // These stay empty when the id matches no order, which then ends in the same warning and -1 as
    // a missing date or number.
    QString data, numero, tipoDoc, causale;
    {
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.TIPODOCUMENTO, T.CAUMAG FROM ") +
                              (fornitore ? QStringLiteral("ORDF") : QStringLiteral("ORDC")) +
                              QStringLiteral(" A LEFT JOIN TIPIDOC T ON A.TIPODOCUMENTO = T.TIPODOCUMENTO WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), id}});
        st.execQuery();
        if (!st.eof()) {
            data = Testo(st.field(0).v);
            numero = Testo(st.field(1).v);
            tipoDoc = Testo(st.field(2).v);
            causale = Testo(st.field(3).v);
        }
        st.close();
    }
    if (data.isEmpty() || numero.isEmpty()) {
        avviso(QStringLiteral("Attenzione: data e/o numero doc. non impostati"));
        return -1;
    }
    // The left join keeps the order row even when its type is not found, so the number is still
    // there for this message.
    if (causale.isEmpty()) {
        avviso(QStringLiteral("Attenzione: causale non impostata (nel tipo doc.") + tipoDoc + QStringLiteral(" del doc n. ") +
               numero + QStringLiteral(")"));
        return -1;
    }
    const ParametriSql par{{QStringLiteral("ID"), id}, {QStringLiteral("CAU"), causale}};
    // This text is nested in each of the three counts below, and par holds exactly its two
    // parameters, so one list serves them all.
    const QString movimenti = QStringLiteral("SELECT M.ID FROM MOVORD M WHERE M.RIFIDDOC = :ID AND M.CAUSALE = :CAU");
    if (conta(ctx, QStringLiteral("SELECT COUNT(*) FROM (") + movimenti + QStringLiteral(")"), par) == 0) return 0;
    const QString righeNota = fornitore ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    const QString prefisso = QStringLiteral("Impossibile annullare impegno dell'ordine ") + idOrdine + QStringLiteral(" ");
    if (conta(ctx, QStringLiteral("SELECT COUNT(*) FROM ") + righeNota + QStringLiteral(" R WHERE R.RIFMOVORD IN (") +
                       movimenti + QStringLiteral(")"),
              par) > 0) {
        avviso(prefisso + QStringLiteral("perchè ci sono DDT di evasione."));
        return 2;
    }
    // Catches fulfilment that left a stock movement but no note row pointing at the order
    // movement.
    if (conta(ctx, QStringLiteral("SELECT COUNT(*) FROM MOVMAG S WHERE S.RIFMOVORD IN (") + movimenti + QStringLiteral(")"),
              par) > 0) {
        avviso(prefisso + QStringLiteral("perchè ci sono movimenti di evasione."));
        return 2;
    }
    return 1;
}

// Combines whether the document has movements, whether it is an invoiced note and whether that
// invoice is itself unloaded. Example: a DDT with FATTURATO 1 and movements gives 4 while its
// invoice has SCARICATO 0; with SCARICATO 5 it gives a warning and 2, or 4 again when
// ConsentiManAvanzDDTFatt is 1. Without movements the same three cases give 3, 0 and 3.
quint8 TDataModuleVelmoElab::VerificaScaricato(const QString& idDocumento, const QString& tabella)
{
    TTabXForm& ctx = *Contesto();
    const qint64 id = movimenti::IdDocumento(idDocumento);
    const TestataNota t = leggiTestataNota(ctx, tabella, id);
    // This also stops a table name that leggiTestataNota refused and an id it did not find, so it
    // must come before tabella is joined into the next statement.
    if (t.causale.isEmpty()) {
        avviso(QStringLiteral("Impossibile effettuare operazioni nel documento perchè non è settata la causale di magazzino."));
        return 2;
    }
    {
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id}});
        st.execQuery();
        const bool incompleta = !st.eof() && (Testo(st.field(0).v).isEmpty() || Testo(st.field(1).v).isEmpty());
        st.close();
        if (incompleta) {
            avviso(QStringLiteral("Impossibile effettuare operazioni nel documento perchè non sono settati data e/o "
                                  "numero documento."));
            return 2;
        }
    }
    const bool mosso = !movimentiNota(ctx, t, id).empty();
    // Documents other than notes, and notes not invoiced, are settled by their movements alone;
    // the rest of the method concerns the invoice of a note.
    if (!(eNota(tabella) && t.fatturato)) return mosso ? 1 : 0;

    // The invoice of the note: the first one with a row made from it.
    const bool fornitore = t.collegato == QLatin1String("F");
    bool trovata = false;
    qint64 idFattura = 0;
    qint64 scaricata = 0;
    {
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st,
                          fornitore ? QStringLiteral("SELECT FIRST 1 F.ID, COALESCE(F.SCARICATO, 0) FROM FATTURECAR F JOIN "
                                                     "RIGHEFATTURECAR R ON R.CODICEFATTURA = F.ID WHERE R.RIFDDTCAR = :ID")
                                    : QStringLiteral("SELECT FIRST 1 F.ID, COALESCE(F.SCARICATO, 0) FROM FATTURE F JOIN RIGHE "
                                                     "R ON R.CODICEFATTURA = F.ID WHERE R.RIFDDT = :ID"),
                          {{QStringLiteral("ID"), id}});
        st.execQuery();
        if (!st.eof()) {
            trovata = true;
            idFattura = st.field(0).asInt64();
            scaricata = st.field(1).asInt64();
        }
        st.close();
    }
    const QString prefisso = QStringLiteral("Impossibile effettuare operazioni nel ") +
                             (tabella == QLatin1String("DDTCAR") ? QStringLiteral("DDT car. ID ") : QStringLiteral("DDT ID ")) +
                             idDocumento;
    if (!trovata) {
        avviso(prefisso + QStringLiteral(" perchè risulta fatturato ma la relativa fattura non è stata trovata"));
        // Without movements the answer is 0 even though the warning has been shown; 2 is kept for
        // a note that has moved stock.
        return mosso ? 2 : 0;
    }
    // The setting is read only when the invoice is already unloaded, because the test stops at its
    // first true side. A value of 1 keeps the note open to work despite the unloaded invoice.
    if (scaricata == 0 || ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true) == QLatin1String("1"))
        return mosso ? 4 : 3;
    avviso(prefisso + QStringLiteral(" perchè la fattura emessa (ID ") + QString::number(idFattura) +
           QStringLiteral(") risulta già scaricata."));
    return mosso ? 2 : 0;
}

bool TDataModuleVelmoElab::PopolaRifMovMagFattura(const QString& tabella, const QString& idDocumento)
{
    return riferimentiMovFattura(tabella, idDocumento, true);
}

// Run this while the movements still exist: the references are found through the note's current
// MOVMAG rows, so one to a movement already deleted is not cleared.
bool TDataModuleVelmoElab::AzzeraRifMovMagFattura(const QString& tabella, const QString& idDocumento)
{
    return riferimentiMovFattura(tabella, idDocumento, false);
}

// Takes the note's movements one by one and writes each ID into its invoice row, or clears it from
// there. The commit or rollback at the end covers the whole main transaction, so uncommitted work
// the caller left there shares the outcome.
bool TDataModuleVelmoElab::riferimentiMovFattura(const QString& tabella, const QString& idDocumento, bool popola)
{
    TTabXForm& ctx = *Contesto();
    plat::Transaction& tr = ctx.IBTransaction1;
    // This return comes before any use of the transaction, so a refused table leaves it as it was.
    if (!eNota(tabella)) {
        plat::messageDlg(QStringLiteral("Errore interno: tabella ") + tabella + QStringLiteral(" non ammessa"),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    const qint64 id = movimenti::IdDocumento(idDocumento);
    // Ends the transaction for every path below. A commit that fails shows its message and turns
    // the result into false instead of raising.
    const auto fine = [&](bool ok) {
        try {
            if (ok) tr.commitRetaining();
            else tr.rollbackRetaining();
        } catch (const std::exception& e) {
            plat::messageDlg(QStringLiteral("Errore interno: ") + testoErrore(e), plat::MsgType::Error, plat::mbOK);
            return false;
        }
        return ok;
    };
    try {
        const TestataNota t = leggiTestataNota(ctx, tabella, id);
        if (t.causale.isEmpty()) {
            avviso(QStringLiteral("Impossibile effettuare operazioni in ") + tabella + QStringLiteral(" id ") + idDocumento +
                   QStringLiteral(" perchè non è settata la causale di magazzino."));
            return fine(false);
        }
        // The party letter of the document type, not the name in tabella, picks the invoice row
        // table and its reference column.
        const bool fornitore = t.collegato == QLatin1String("F");
        const QString righe = fornitore ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
        const QString rif = fornitore ? QStringLiteral("RIFDDTCAR") : QStringLiteral("RIFDDT");
        const std::vector<MovNota> movs = movimentiNota(ctx, t, id);
        const QString erroreAgg = QStringLiteral("Fallito l'aggiornamento dei rif. mov. mag. nella fattura di competenza del ") +
                                  tabella + QStringLiteral(" ID ") + idDocumento + QStringLiteral("\r");
        for (const MovNota& m : movs) {
            plat::Statement up(&ctx.IBDatabase1, &tr);
            if (!popola) {
                try {
                    // Clearing needs no article match, since RIFMOVMAG already names the movement.
                    // The note's ID is tested as well, so rows made from other notes stay
                    // untouched.
                    ImpostaIstruzione(up, QStringLiteral("UPDATE ") + righe + QStringLiteral(" SET RIFMOVMAG = NULL WHERE ") + rif +
                                              QStringLiteral(" = :ID AND RIFMOVMAG = :MOV"),
                                      {{QStringLiteral("ID"), id}, {QStringLiteral("MOV"), m.id}});
                    up.execQuery();
                    up.close();
                } catch (const std::exception& e) {
                    plat::messageDlg(erroreAgg + testoErrore(e), plat::MsgType::Error, plat::mbOK);
                    return fine(false);
                }
                continue;
            }
            // The same article's movements, by ID, and the position of this one.
            int posizione = 0, uguali = 0;
            // Example: movements 10 for article A, 12 for B and 15 for A. For 15 the loop gives
            // posizione 1 and uguali 2, so it goes to the second invoice row of A by NRIGA; for 10
            // posizione is 0, the first row. For 12 uguali is 1 and no position is needed.
            for (const MovNota& n : movs)
                if (n.codice == m.codice && n.estensione == m.estensione) {
                    if (n.id < m.id) ++posizione;
                    ++uguali;
                }
            const ParametriSql articolo{{QStringLiteral("ID"), id}, {QStringLiteral("COD"), m.codice},
                                        {QStringLiteral("EST"), m.estensione}, {QStringLiteral("MOV"), m.id}};
            QString sql;
            ParametriSql par = articolo;
            // The movement counts itself, so below 2 means it is the article's single one. Its ID
            // then goes to every invoice row of that article made from the note.
            if (uguali < 2) {
                sql = QStringLiteral("UPDATE ") + righe + QStringLiteral(" SET RIFMOVMAG = :MOV WHERE ") + rif +
                      QStringLiteral(" = :ID AND CODICEARTICOLO = :COD AND COALESCE(ESTENSIONECODICE, '') = :EST");
            } else {
                QVariant nriga;
                plat::Statement st(&ctx.IBDatabase1, &tr);
                ImpostaIstruzione(st,
                                  QStringLiteral("SELECT NRIGA FROM ") + righe + QStringLiteral(" WHERE ") + rif +
                                      QStringLiteral(" = :ID AND CODICEARTICOLO = :COD AND COALESCE(ESTENSIONECODICE, '') = "
                                                     ":EST ORDER BY NRIGA"),
                                  {{QStringLiteral("ID"), id}, {QStringLiteral("COD"), m.codice},
                                   {QStringLiteral("EST"), m.estensione}});
                st.execQuery();
                for (int i = 0; !st.eof(); ++i, st.next())
                    if (i == posizione) {
                        nriga = st.field(0).v;
                        break;
                    }
                st.close();
                // Fewer invoice rows than movements of the article leave nriga invalid. Example:
                // with three movements and two rows, the one at posizione 2 fails, and the
                // rollback also undoes the references written for the movements before it.
                if (nriga.isNull() || !nriga.isValid()) {
                    avviso(QStringLiteral("Impossibile conciliare le righe ") + tabella + QStringLiteral(" ID ") + idDocumento +
                           QStringLiteral(" con la fattura di competenza per riportare i riferimenti mov. mag."));
                    return fine(false);
                }
                sql = QStringLiteral("UPDATE ") + righe + QStringLiteral(" SET RIFMOVMAG = :MOV WHERE ") + rif +
                      QStringLiteral(" = :ID AND NRIGA = :NRIGA");
                par = {{QStringLiteral("ID"), id}, {QStringLiteral("MOV"), m.id}, {QStringLiteral("NRIGA"), nriga}};
            }
            // Caught here so that the message speaks of the invoice update; a failed read goes to
            // the outer catch and its more general text.
            try {
                ImpostaIstruzione(up, sql, par);
                up.execQuery();
                up.close();
            } catch (const std::exception& e) {
                plat::messageDlg(erroreAgg + testoErrore(e), plat::MsgType::Error, plat::mbOK);
                return fine(false);
            }
        }
        // Also reached when the note has no movements: nothing was updated and the answer is still
        // true.
        return fine(true);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'aggiornamento dei rif. mov. mag. del ") + tabella +
                             QStringLiteral(" ID ") + idDocumento + QStringLiteral("\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return fine(false);
    }
}

} // namespace warf
