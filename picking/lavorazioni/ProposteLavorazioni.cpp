/*
 * Builds and runs the queries behind the component proposals and the list of closed steps. The
 * three proposals share one path: a SELECT with named parameters goes through proposta, which
 * turns its rows into TRigaProposta, and lists of orders or steps first pass through elenco to
 * become an IN list. These reads work in the transaction the caller hands in, while the exclusion
 * writes in one of its own and commits it. The check on suspended quantities works on rows already
 * read and needs no database.
 */
#include "picking/lavorazioni/ProposteLavorazioni.h"

#include <stdexcept>

#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/lavorazioni/CodiciLavorazione.h"

namespace warf {

namespace {

QString t(const plat::Statement& s, int i) { return s.field(i).isNull() ? QString() : s.field(i).asString().trimmed(); }

// The SELECT must give code and description as columns 0 and 1. Column 2 is read only with
// conQuantita, because the article query has just two columns; a null sum stays a null QVariant
// instead of becoming 0.
std::vector<TRigaProposta> proposta(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p,
                                    bool conQuantita)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    std::vector<TRigaProposta> r;
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back({t(s, 0), t(s, 1), conQuantita && !s.field(2).isNull() ? QVariant(s.field(2).asFloat()) : QVariant()});
    return r;
}

// ":P0, :P1, ..." with the values bound under those names.
QString elenco(const QVariantList& valori, ParametriSql& p)
{
    // Two values give ":P0, :P1" and the parameters P0 and P1. Numbering starts at 0 on each call,
    // so a second list in the same statement would clash. An empty list would leave "IN ()", which
    // is not valid SQL; the callers return before that.
    QStringList nomi;
    for (int i = 0; i < valori.size(); ++i) {
        nomi << QStringLiteral(":P%1").arg(i);
        p.push_back({QStringLiteral("P%1").arg(i), valori[i]});
    }
    return nomi.join(QStringLiteral(", "));
}

} // namespace

std::vector<TRigaProposta> PropostaArticolo(plat::Database& db, plat::Transaction& tr, const QString& codice)
{
    // Apostrophes are looked up as the acute accent U+00B4, as the wizard does for the
    // description, so "D'A" is searched as "D´A".
    QString c = codice;
    c.replace(QLatin1Char('\''), QChar(0x00B4));
    // No filter on the extension: the rows of each bill of the article come back, interleaved by
    // row number, and a component found in two of them appears twice.
    return proposta(db, tr,
                    QStringLiteral("SELECT CODICECOMPONENTE, DESCRIZIONECOMPONENTE FROM DISTINT WHERE CODICEARTICOLO = :C "
                                   "ORDER BY NRIGA, ESTENSIONECODICE"),
                    {{QStringLiteral("C"), c}}, false);
}

std::vector<TRigaProposta> PropostaOrdini(plat::Database& db, plat::Transaction& tr, const QStringList& numeri)
{
    if (numeri.isEmpty()) return {};
    QVariantList v;
    for (const QString& n : numeri) v << n;
    ParametriSql p;
    const QString in = elenco(v, p);
    // An open line counts ordered minus cancelled minus fulfilled, times the component quantity: 4
    // ordered, 1 fulfilled and 2 per piece give 6. The WHERE drops lines with nothing left open,
    // so an over-fulfilled line cannot lower the sum of another. A line without extension takes
    // the bill with extension '0'.
    return proposta(
        db, tr,
        QStringLiteral("SELECT D.CODICECOMPONENTE, D.DESCRIZIONECOMPONENTE, SUM((M.QUANTITAORDINATA - "
                       "COALESCE(M.QUANTITAANNULLATA, 0) - COALESCE(M.QUANTITAEVASA, 0)) * D.QUANTITACOMPONENTE) "
                       "FROM MOVORD M JOIN ANAMAG A ON A.CODICE = M.CODICEARTICOLO AND A.ESTENSIONE IS NOT DISTINCT FROM "
                       "M.ESTENSIONECODICEART AND A.TIPOARTICOLO = 'F' JOIN DISTINT D ON D.CODICEARTICOLO = M.CODICEARTICOLO "
                       "AND D.ESTENSIONECODICE = COALESCE(M.ESTENSIONECODICEART, '0') WHERE M.RIFNUMDOC IN (") +
            in +
            QStringLiteral(") AND COALESCE(M.QUANTITAEVASA, 0) < COALESCE(M.QUANTITAORDINATA, 0) - "
                           "COALESCE(M.QUANTITAANNULLATA, 0) GROUP BY D.CODICECOMPONENTE, D.DESCRIZIONECOMPONENTE "
                           "ORDER BY D.CODICECOMPONENTE"),
        p, true);
}

std::vector<TRigaProposta> PropostaLavorazioni(plat::Database& db, plat::Transaction& tr, const QList<qint64>& passi)
{
    // Without this the IN list would be empty and the statement invalid.
    if (passi.isEmpty()) return {};
    QVariantList v;
    for (qint64 id : passi) v << id;
    ParametriSql p;
    const QString in = elenco(v, p);
    // Only launch steps are terminal: a work-unit step of the same number is
    // never taken for one.
    return proposta(db, tr,
                    QStringLiteral("SELECT D.CODICECOMPONENTE, D.DESCRIZIONECOMPONENTE, SUM(D.QUANTITACOMPONENTE * "
                                   "(COALESCE(B.QUANTITALAVORATA, 0) - COALESCE(B.QSOSPESARIENTRATA, 0))) "
                                   "FROM BARCODEUNICILAV B LEFT JOIN DISTINT D ON D.CODICEARTICOLO = B.CODICEARTICOLO AND "
                                   "COALESCE(D.ESTENSIONECODICE, '0') = COALESCE(B.ESTENSIONECODICEARTICOLO, '0') "
                                   "WHERE B.TERMINALE = 1 AND B.IDLAVORAZIONE IN (") +
                        in +
                        QStringLiteral(") GROUP BY D.CODICECOMPONENTE, D.DESCRIZIONECOMPONENTE ORDER BY D.CODICECOMPONENTE"),
                    p, true);
}

std::vector<TLavorazioneChiusa> LavorazioniChiuse(plat::Database& db, plat::Transaction& tr, const QString& fornitore,
                                                  bool ancheSospese)
{
    if (fornitore.trimmed().isEmpty()) return {};
    plat::Statement s(&db, &tr);
    // The supplier may be linked to the step's last operator or to that operator's direct parent,
    // no further up. Without ancheSospese both status parameters hold Chiusa, so one SQL text
    // serves both cases. The inner joins drop steps whose order or article is not found. Sorting
    // uses the full closing time although the first column returns just its date.
    ImpostaIstruzione(
        s,
        QStringLiteral("SELECT CAST(B.DATAORACHIUSURA AS DATE), B.LAVORAZIONE, O.NDOCUMENTO, B.CODICEARTICOLO, "
                       "B.ESTENSIONECODICEARTICOLO, A.DESCRIZIONE1, B.QUANTITALAVORATA, B.RIFDDT, B.IDLAVORAZIONE, B.STATUS, "
                       "B.QSOSPESARIENTRATA FROM BARCODEUNICILAV B JOIN ORDC O ON O.ID = B.ORDINE "
                       "JOIN ANAMAG A ON A.CODICE = B.CODICEARTICOLO AND A.ESTENSIONE IS NOT DISTINCT FROM "
                       "B.ESTENSIONECODICEARTICOLO LEFT JOIN OPERATOR P ON P.CODICE = B.ULTIMOOPERATORE "
                       "LEFT JOIN OPERATOR Q ON Q.CODICE = P.CODICEOPERATOREPADRE "
                       "WHERE B.TERMINALE = 1 AND (B.STATUS = :CHIUSA OR B.STATUS = :SOSPESA) AND "
                       "COALESCE(B.ESCLUDIDALISTACHIUSURE, 0) = 0 AND (P.FORNITORE_COLLEGATO = :F OR "
                       "Q.FORNITORE_COLLEGATO = :F) ORDER BY CASE WHEN B.DATAORACHIUSURA IS NULL THEN 1 ELSE 0 END, "
                       "B.DATAORACHIUSURA, O.NDOCUMENTO, B.CODICEARTICOLO"),
        {{QStringLiteral("CHIUSA"), lavorazioni::Chiusa},
         {QStringLiteral("SOSPESA"), ancheSospese ? lavorazioni::Sospesa : lavorazioni::Chiusa},
         {QStringLiteral("F"), fornitore.trimmed()}});
    std::vector<TLavorazioneChiusa> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        // Fields are read by position, so a change to the SELECT list must be matched here. Null
        // quantities become 0, while a null RIFDDT is kept because Bollettato() depends on it.
        TLavorazioneChiusa l;
        l.Data = s.field(0).isNull() ? QVariant() : QVariant(s.field(0).asDate());
        l.Lavorazione = t(s, 1);
        l.NDocumento = t(s, 2);
        l.Articolo = t(s, 3);
        l.Estensione = t(s, 4);
        l.Descrizione = t(s, 5);
        l.QuantitaLavorata = s.field(6).isNull() ? 0 : s.field(6).asFloat();
        l.RifDDT = s.field(7).isNull() ? QVariant() : QVariant(s.field(7).asInt64());
        l.Id = s.field(8).asInt64();
        l.Stato = t(s, 9);
        l.QSospesaRientrata = s.field(10).isNull() ? 0 : s.field(10).asFloat();
        r.push_back(l);
    }
    return r;
}

// A step counts when the quantity brought back equals the worked one: 5 of 5 is reported, 4 of 10
// is not. The test for more than 0 keeps out steps where both are 0. Lines follow the order of
// lista, and each starts with "\r" so that the text can be appended to a heading.
QString GiaRiversate(const std::vector<TLavorazioneChiusa>& lista, const QList<qint64>& scelte)
{
    QString r;
    for (const TLavorazioneChiusa& l : lista)
        if (scelte.contains(l.Id) && l.QSospesaRientrata > 0 && l.QSospesaRientrata == l.QuantitaLavorata)
            r += QStringLiteral("\rComponente \"") + l.Articolo + QStringLiteral("\", lavorazione \"") +
                 QString::number(l.Id) + QLatin1Char('"');
    return r;
}

void EscludiLavorazioni(plat::Database& db, const QList<qint64>& passi)
{
    TransazionePropria p(&db);
    plat::Statement s(&db, &p.tr);
    s.setSql(QStringLiteral("UPDATE BARCODEUNICILAV SET ESCLUDIDALISTACHIUSURE = 1 WHERE IDLAVORAZIONE = :ID AND TERMINALE = 1"));
    // One statement serves each step with fresh parameters. The first failure leaves the loop
    // before the commit, so the steps already updated are not kept either; the message names the
    // step that failed.
    for (qint64 id : passi) {
        try {
            s.clearParams();
            s.setParam(QStringLiteral("ID"), id);
            s.execute();
        } catch (const plat::DbError& e) {
            throw std::runtime_error((QStringLiteral("Errore interno durante l'esclusione della lavorazione ") +
                                      QString::number(id) + QStringLiteral(":\r") + e.text())
                                         .toStdString());
        }
    }
    p.tr.commit();
}

} // namespace warf
