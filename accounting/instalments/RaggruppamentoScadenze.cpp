// Grouping the instalments of an editing session (EDITASCA): which ones can
// be merged with a given one, and the merge into one grouped instalment.
#include <QSet>
#include <cmath>

#include "accounting/contab/TipiContab.h"
#include "accounting/data/SchemaScadenze.h"
#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/data/Decimal.h"
#include "platform/db/Statement.h"

namespace warf {

// Marks a document number one step further each time it is grouped: "100" becomes "100+", "100+"
// becomes "100*", and "100*" stays. The mark is tested by the first place where the character
// occurs, so "1+2" has its "+" at 2 of 3 and simply gets another one, "1+2+".
QString MarcaNumeroRaggruppamento(const QString& numero)
{
    // Positions from 1, 0 when absent: a number whose only "*" ends it, and
    // the empty number, stay as they are.
    const auto posizione = [&](QChar c) { return numero.indexOf(c) + 1; };
    if (posizione(QLatin1Char('*')) == numero.size()) return numero;
    if (posizione(QLatin1Char('+')) == numero.size()) return numero.left(numero.size() - 1) + QLatin1Char('*');
    return numero + QLatin1Char('+');
}

namespace {

// ":K0, :K1, ..." for the keys, with their values added to the parameters.
QString segnapostiChiavi(const ArrayOfInteger& chiavi, ParametriSql& par)
{
    // The names run from K0 in key order, and the same names go into the parameter list, so the
    // text and its values cannot drift apart. The caller needs at least one key, as an empty list
    // would leave "IN ()".
    QStringList segni;
    for (int i = 0; i < chiavi.size(); ++i) {
        const QString nome = QStringLiteral("K%1").arg(i);
        segni << QLatin1Char(':') + nome;
        par.emplace_back(nome, chiavi[i]);
    }
    return segni.join(QStringLiteral(", "));
}

// The columns of the grouped instalment taken from its main row as they are.
const char* const kCopiateDallaPrincipale[] = {
    "DATADOCUMENTO",      "CODICEPERSONA",      "TOTALERATE",        "DATASCADENZA",
    "CODICEPAGAMENTO",    "TIPOPAGAMENTO",      "CODICEBANCAABI",    "CODICEBANCAAPPOGGIO",
    "DESCRIZIONEBANCA",   "CODICESPORTELLOCAB", "CODICENSBANCA",     "RIEMISSIONE",
};

// Amounts are handled as whole cents so that sums stay exact. Rounding matters: 19.99 * 100 is
// slightly below 1999 in floating point, and truncation would lose a cent.
qint64 centesimi(const plat::Value& v) { return std::llround(v.asFloat() * 100.0); }

} // namespace

// Reads the person, due date and two banks of the given instalment, then collects the other rows
// of the session that match on all four and are still open. Credit notes are not filtered out, as
// the grouping subtracts them. The given row's own state is not checked here, and a key that is
// not in the session yields an empty list.
void TDataModuleScadPagF::TrovaScadenzeRaggruppabili(qint32 sessione, qint32 chiave, ArrayOfInteger& chiavi)
{
    chiavi.clear();
    plat::Database& db = Contesto()->IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT CODICEPERSONA, DATASCADENZA, CODICEBANCAAPPOGGIO, CODICENSBANCA FROM EDITASCA "
                                     "WHERE CODICESESSIONE = :SESSIONE AND CODICEINTERNO = :CHIAVE"),
                      {{QStringLiteral("SESSIONE"), sessione}, {QStringLiteral("CHIAVE"), chiave}});
    s.execQuery();
    if (s.eof()) return;
    const QString persona = s.field(0).asString();
    const QDate scadenza = s.field(1).asDate();
    const qint64 bancaAppoggio = s.field(2).asInt64(), nsBanca = s.field(3).asInt64();
    // The statement is closed because it is used again for the second query; the values needed
    // from the first are already copied.
    s.close();

    // A row without a bank counts as bank 0 through COALESCE, so two instalments with no bank
    // match each other.
    ParametriSql par{{QStringLiteral("SESSIONE"), sessione},
                     {QStringLiteral("CHIAVE"), chiave},
                     {QStringLiteral("BANCA"), bancaAppoggio},
                     {QStringLiteral("NSBANCA"), nsBanca}};
    // The last two conditions keep earlier groupings out: RaggruppaScadenze sets RAGGRUPPATO to 1
    // on the merged rows and gives the group row a negative CODICEINTRAGGRUPP.
    QString sql = QStringLiteral(
        "SELECT CODICEINTERNO FROM EDITASCA WHERE CODICESESSIONE = :SESSIONE AND CODICEINTERNO <> :CHIAVE "
        "AND COALESCE(CODICEBANCAAPPOGGIO, 0) = :BANCA AND COALESCE(CODICENSBANCA, 0) = :NSBANCA "
        "AND COALESCE(EMESSARICHIESTAPAGAMENTO, 0) = 0 AND COALESCE(PAGATO, 0) = 0 "
        "AND COALESCE(CONTABILIZZATO, 0) = 0 AND COALESCE(RAGGRUPPATO, 0) = 0 AND COALESCE(CODICEINTRAGGRUPP, 0) >= 0");
    // An equality with NULL does not hold in SQL, so a missing person needs its own condition,
    // which takes NULL and the empty text as the same.
    if (persona.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(CODICEPERSONA, '') = ''");
    } else {
        sql += QStringLiteral(" AND CODICEPERSONA = :PERSONA");
        par.emplace_back(QStringLiteral("PERSONA"), persona);
    }
    // The same goes for the due date: instalments without one are matched with IS NULL, and the
    // parameter is added just when the text names it.
    if (scadenza.isValid()) {
        sql += QStringLiteral(" AND DATASCADENZA = :SCADENZA");
        par.emplace_back(QStringLiteral("SCADENZA"), scadenza);
    } else {
        sql += QStringLiteral(" AND DATASCADENZA IS NULL");
    }
    ImpostaIstruzione(s, sql + QStringLiteral(" ORDER BY CODICEINTERNO"), par);
    for (s.execQuery(); !s.eof(); s.next()) chiavi.append(qint32(s.field(0).asInt64()));
    s.close();
}

// Merges the main instalment and the others into a new EDITASCA row and returns its code. The
// merged rows stay in the table, marked and pointing to the new one. Reading, insert and update
// share one transaction, so a failure leaves no group without members. Write and database errors
// reach the caller as ErroreContabilita.
qint32 TDataModuleScadPagF::RaggruppaScadenze(int tipo, qint32 sessione, qint32 principale, const ArrayOfInteger& altre)
{
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction& tr = ctx->IBTransaction1;
    // The main key always comes first and each key is held once, so a selection that contains the
    // main instalment again does not repeat it in the key list.
    ArrayOfInteger chiavi{principale};
    for (qint32 k : altre)
        if (!chiavi.contains(k)) chiavi.append(k);

    try {
        TAmbitoScrittura ambito(db, tr);

        // The rows by document date and number: the signed total, the note
        // naming the other documents, and the main row's columns.
        ParametriSql par{{QStringLiteral("SESSIONE"), sessione}};
        const QString in = segnapostiChiavi(chiavi, par);
        QString colonne = QStringLiteral("CODICEINTERNO, TIPODOC, IMPORTORATA, NUMERODOCUMENTO, NUMERORATA");
        for (const char* c : kCopiateDallaPrincipale) colonne += QStringLiteral(", ") + QLatin1String(c);
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT %1 FROM EDITASCA WHERE CODICESESSIONE = :SESSIONE AND CODICEINTERNO IN (%2) "
                                         "ORDER BY DATADOCUMENTO, NUMERODOCUMENTO")
                              .arg(colonne, in),
                          par);
        QString nota = QStringLiteral("Altri doc:");
        qint64 totale = 0;
        bool trovata = false;
        QString numero;
        QVariant rata;
        ParametriSql copiati;
        for (s.execQuery(); !s.eof(); s.next()) {
            const bool notaCredito = s.fieldByName(QStringLiteral("TIPODOC")).asInt64() == 1;
            const qint64 importo = centesimi(s.fieldByName(QStringLiteral("IMPORTORATA")));
            // Credit notes are subtracted: an invoice of 100.00 and a note of 30.00 leave 7000
            // cents.
            totale += notaCredito ? -importo : importo;
            const QString documento = s.fieldByName(QStringLiteral("NUMERODOCUMENTO")).asString();
            if (s.fieldByName(QStringLiteral("CODICEINTERNO")).asInt64() != principale) {
                // For an invoice 12 and a credit note 7 beside the main row, the text reads "Altri
                // doc: +FT 12 -NC 7".
                nota += (notaCredito ? QStringLiteral(" -NC ") : QStringLiteral(" +FT ")) + documento;
                continue;
            }
            trovata = true;
            numero = documento;
            rata = s.fieldByName(QStringLiteral("NUMERORATA")).v;
            for (const char* c : kCopiateDallaPrincipale)
                copiati.emplace_back(QLatin1String(c), s.fieldByName(QLatin1String(c)).v);
        }
        s.close();
        // Without the main row there is nothing to copy the new row's columns from. The throw
        // happens before any write and is turned into ErroreContabilita below.
        if (!trovata)
            throw plat::DbError(QStringLiteral("la scadenza %1 non fa parte della sessione %2").arg(principale).arg(sessione));
        // From here on the number carries its mark; both the count below and the new row use the
        // marked form.
        numero = MarcaNumeroRaggruppamento(numero);
        const auto copiato = [&](const char* nome) {
            for (const auto& [c, v] : copiati)
                if (c == QLatin1String(nome)) return v;
            return QVariant();
        };

        // The instalment number follows the groups already made of the same
        // document and instalment.
        ParametriSql conta{{QStringLiteral("SESSIONE"), sessione},
                           {QStringLiteral("DATA"), copiato("DATADOCUMENTO")},
                           {QStringLiteral("NUMERO"), numero},
                           {QStringLiteral("RATA"), rata}};
        QString sqlConta = QStringLiteral(
            "SELECT COUNT(*) FROM EDITASCA WHERE CODICESESSIONE = :SESSIONE AND DATADOCUMENTO = :DATA AND "
            "NUMERODOCUMENTO = :NUMERO AND LINEADOCUMENTO = 'NO LINEA' AND NUMERORATA = :RATA");
        // With tipo 1 the person is part of the match too, so equal document numbers of different
        // persons are counted apart.
        if (tipo == 1) {
            sqlConta += QStringLiteral(" AND CODICEPERSONA = :PERSONA");
            conta.emplace_back(QStringLiteral("PERSONA"), copiato("CODICEPERSONA"));
        }
        ImpostaIstruzione(s, sqlConta, conta);
        s.execQuery();
        const qint64 gruppiPrecedenti = s.field(0).asInt64();
        s.close();

        qint32 nuova = 0;
        // tipo 0 takes the new code from the SCADCLI generator, tipo 1 from SCADFOR.
        if (tipo == 0 || tipo == 1)
            nuova = ctx->ValoreGeneratore(GeneratoreScadenze(tipo == 0 ? QStringLiteral("SCADCLI") : QStringLiteral("SCADFOR")))
                        .toInt();

        ParametriSql riga = copiati;
        riga.emplace_back(QStringLiteral("CODICESESSIONE"), sessione);
        riga.emplace_back(QStringLiteral("CODICEINTERNO"), nuova);
        riga.emplace_back(QStringLiteral("NUMERODOCUMENTO"), numero);
        riga.emplace_back(QStringLiteral("LINEADOCUMENTO"), QStringLiteral("NO LINEA"));
        riga.emplace_back(QStringLiteral("NUMERORATA"), gruppiPrecedenti + 1);
        // The amount is stored without a sign and TIPODOC carries it: a total of -5000 cents
        // becomes 50.00 with TIPODOC 1, while 5000 becomes 50.00 with TIPODOC 0.
        riga.emplace_back(QStringLiteral("IMPORTORATA"), plat::Decimal{std::llabs(totale), 2}.toVariant());
        riga.emplace_back(QStringLiteral("IMPORTODOCUMENTO"), 0);
        riga.emplace_back(QStringLiteral("NOTE"), nota);
        riga.emplace_back(QStringLiteral("EMESSARICHIESTAPAGAMENTO"), 0);
        riga.emplace_back(QStringLiteral("PAGATO"), 0);
        riga.emplace_back(QStringLiteral("CONTABILIZZATO"), 0);
        riga.emplace_back(QStringLiteral("TIPODOC"), totale < 0 ? 1 : 0);
        riga.emplace_back(QStringLiteral("RAGGRUPPATO"), 0);
        // The minus sign marks the row as a group and still names its main instalment: grouping 42
        // into the new row 900 stores -42 on 900, and the update below stores 900 on 42.
        riga.emplace_back(QStringLiteral("CODICEINTRAGGRUPP"), -qint64(principale));
        QStringList nomi;
        for (const auto& [c, v] : riga) nomi << c;
        ambito.Esegui(TestoInserimento(QStringLiteral("EDITASCA"), nomi), riga);

        ParametriSql segna{{QStringLiteral("SESSIONE"), sessione}, {QStringLiteral("NUOVA"), nuova}};
        // The update takes the same keys as the sum, main row included, so what was added up is
        // exactly what gets marked.
        const QString inSegna = segnapostiChiavi(chiavi, segna);
        ambito.Esegui(QStringLiteral("UPDATE EDITASCA SET RAGGRUPPATO = 1, CODICEINTRAGGRUPP = :NUOVA "
                                     "WHERE CODICESESSIONE = :SESSIONE AND CODICEINTERNO IN (%1)")
                          .arg(inSegna),
                      segna);
        // The code is returned after the commit, so a caller that receives it can rely on the
        // group being stored.
        ambito.Conferma();
        return nuova;
    } catch (const ErroreScrittura& e) {
        throw ErroreContabilita(QStringLiteral("Errore interno: ") + e.testo());
    } catch (const plat::DbError& e) {
        // The scope has rolled back what it wrote.
        throw ErroreContabilita(QStringLiteral("Errore interno: ") + e.text());
    }
}

} // namespace warf
