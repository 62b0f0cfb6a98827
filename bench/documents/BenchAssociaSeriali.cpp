// "ASSOCIA BARCODE" on a large customer order as the user presses it: an
// order of 200 article rows (two rows each of 100 articles) on a warehouse
// whose registry holds 100,000 serial units of 1,000 articles, 20,000 of
// them reserved by portal sessions (authorised, confirmed by an agent,
// parked today, parked yesterday and cancelled ones), from the click on the
// rows page to the stored rows and reservations, beside the same 200
// searches for a free unit run alone (the floors: as the command runs
// them, a statement for up to 100 keys, and one statement per row), in the
// same run.
//
// Every figure is the median of several runs (the machine may be busy);
// each run starts from the order without serials and without its session.
//
// Usage: bench_associa_seriali [runs] (default 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <map>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "channels/data/SchemaPortale.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/core/seriali/SessioniPortale.h"
#include "documents/customer_orders/rows/SerialiLiberiOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "picking/data/SchemaPicking.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace {

using misure_documenti::mediana;
using misure_documenti::millisecondi;

using misure_documenti::Archivio;

constexpr int kArticoli = 1000, kUnitaPerArticolo = 100, kArticoliOrdine = 100, kRighePerArticolo = 2;

// The article k: classification 1 "AB", characters 8-11 its number.
QString articolo(int k)
{
    return QStringLiteral("ABXXXXX") + QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')) + QStringLiteral("0002");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_associa_seriali");
    plat::setLibraryFormats();
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        warf::DichiaraSchemaPortale(s);
        a.inst.applyCompanySchema(s);
    }
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD2"));
    a.sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Filiale')"));
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR1', 'DCAR', 4, 1)"));
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR2', 'DCAR', 4, 2)"));
    // The articles and their units: barcode "ABCD" + characters 8-15 of the
    // code + "F042" + the counter; every tenth unit out of stock, every
    // twentieth come in on the other warehouse's line.
    a.sql(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE K INTEGER = 0; DECLARE J INTEGER; DECLARE C VARCHAR(15); BEGIN "
              "WHILE (K < %1) DO BEGIN C = 'ABXXXXX' || LPAD(K, 4, '0') || '0002'; "
              "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, CLASSIFICAZIONE1) VALUES "
              "(GEN_ID(IDANAMAGCOUNTER, 1), :C, '042', 'Articolo ' || :K, 'PZ', 22, 'AB'); J = 0; "
              "WHILE (J < %2) DO BEGIN INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, "
              "PRESENTE, RIFLINEADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), 'ABCD' || SUBSTRING(:C FROM 8 FOR 8) || 'F042' || LPAD(:J, 7, '0'), "
              ":C, '042', IIF(MOD(:J, 10) = 9, 0, 1), IIF(MOD(:J, 20) = 13, 'CAR2', 'CAR1')); J = J + 1; END "
              "K = K + 1; END END")
              .arg(kArticoli)
              .arg(kUnitaPerArticolo));
    // 20,000 reservations: units 0, 5, 10, ... of every article, in 2,000
    // sessions of five kinds (one kind in five lets its units go).
    a.sql(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE S INTEGER = 1; BEGIN WHILE (S <= 2000) DO BEGIN "
        "INSERT INTO P_ORDINI (IDSESSIONE, IDUTENTE, STATUS, MAGAZZINO, DATAORAORDINE) VALUES (:S, 5, "
        "DECODE(MOD(:S, 5), 0, 'AUTORIZZATO', 1, 'CONFERMA AGE', 2, 'PARCHEGGIATO', 3, 'PARCHEGGIATO', 'ANNULLATO'), 1, "
        "IIF(MOD(:S, 5) = 3, CURRENT_TIMESTAMP - 1, CURRENT_TIMESTAMP)); S = S + 1; END END"));
    a.sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, DATAORA, CODICEBARCODE, QUANTITA, STATUS) "
                         "SELECT GEN_ID(P_STOINSCAR, 1), 1 + MOD(CAST(SUBSTRING(CODICEBARCODE FROM 17 FOR 7) AS INTEGER) / 5 "
                         "+ CAST(SUBSTRING(CODICEBARCODE FROM 5 FOR 4) AS INTEGER) * 20, 2000), CURRENT_TIMESTAMP, "
                         "CODICEBARCODE, 1, 1 FROM ANASERMAG WHERE MOD(CAST(SUBSTRING(CODICEBARCODE FROM 17 FOR 7) AS "
                         "INTEGER), 5) = 0"));
    // The order: two rows of each of 100 articles spread over the registry.
    const qint64 id = a.ordine(QStringLiteral("ORD2"), QStringLiteral("0900"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I + 1, 'ABXXXXX' || "
                         "LPAD(MOD(:I, %3) * %4, 4, '0') || '0002', '042', 'Riga ' || :I, 1, 10, 10, 22); I = I + 1; END END")
              .arg(kArticoliOrdine * kRighePerArticolo)
              .arg(id)
              .arg(kArticoliOrdine)
              .arg(kArticoli / kArticoliOrdine));
    std::fprintf(stderr, "Unità a registro: %s, prenotazioni: %s, righe dell'ordine: %s\n",
                qPrintable(a.val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG"))),
                qPrintable(a.val(QStringLiteral("SELECT COUNT(*) FROM P_STOINSCAR"))),
                qPrintable(a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id))));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;

    // The floors: the searches of the run alone, as the command runs them
    // (the free units of the rows' keys, a statement for up to 100 keys),
    // and as 200 searches of one statement each, in row order, each key
    // going on after the unit its previous row took.
    std::vector<warf::TChiaveSerialeRiga> righe, chiavi;
    for (int i = 0; i < kArticoliOrdine * kRighePerArticolo; ++i)
        righe.push_back(warf::ChiaveSerialeRiga(articolo((i % kArticoliOrdine) * (kArticoli / kArticoliOrdine)),
                                                QStringLiteral("042")));
    for (int i = 0; i < kArticoliOrdine; ++i) chiavi.push_back(righe[size_t(i)]);
    int trovatiInsieme = 0, istruzioni = 0;
    auto misuraPavimentoComando = [&] {
        QElapsedTimer t;
        t.start();
        warf::TRicercaSerialeLibero ricerca(db, db.readTransaction(), 1, QDate::currentDate());
        const auto liberi = ricerca.Cerca(chiavi, kRighePerArticolo);
        const double ms = millisecondi(t);
        trovatiInsieme = 0;
        for (const auto& [k, l] : liberi) trovatiInsieme += int(l.size());
        istruzioni = ricerca.Istruzioni();
        return ms;
    };
    const QString unaRicerca = QStringLiteral(
        "SELECT FIRST 1 S.CODICEBARCODE FROM ANASERMAG S\n"
        "JOIN LINEE L ON L.NOME = S.RIFLINEADOCINGRESSO\n"
        "JOIN ANAMAG A ON A.CODICE = S.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = COALESCE(S.ESTENSIONECODICE, '')\n"
        "WHERE S.CODICEBARCODE > :DOPO AND S.PRESENTE = 1 AND L.MAGAZZINOCOLLEGATO = :MAG\n"
        "AND A.CLASSIFICAZIONE1 = :C AND SUBSTRING(S.CODICEBARCODE FROM 5 FOR 4) = :P1\n"
        "AND SUBSTRING(S.CODICEBARCODE FROM 9 FOR 4) = :P2 AND SUBSTRING(S.CODICEBARCODE FROM 14 FOR 3) = :E\n"
        "AND NOT ") + warf::SerialeInSessionePortale(QStringLiteral("S.CODICEBARCODE"), QStringLiteral(":MAG"), QDate()).Testo +
        QStringLiteral("\nORDER BY S.CODICEBARCODE");
    int trovatiUnoAUno = 0;
    const warf::ParametriSql portale =
        warf::SerialeInSessionePortale(QString(), QString(), QDate::currentDate()).Parametri;
    const double pavimentoRighe = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        plat::Statement st(&db, &db.readTransaction());
        std::map<warf::TChiaveSerialeRiga, QString> dopo;
        trovatiUnoAUno = 0;
        for (const warf::TChiaveSerialeRiga& k : righe) {
            warf::ImpostaIstruzione(st, unaRicerca,
                                    {{QStringLiteral("DOPO"), dopo[k].isNull() ? QStringLiteral("") : dopo[k]},
                                     {QStringLiteral("MAG"), 1},
                                     {QStringLiteral("C"), k.Classificazione1},
                                     {QStringLiteral("P1"), k.Parte1},
                                     {QStringLiteral("P2"), k.Parte2},
                                     {QStringLiteral("E"), k.Estensione},
                                     portale[0], portale[1]});
            st.execQuery();
            if (!st.eof()) {
                dopo[k] = st.field(0).asString();
                ++trovatiUnoAUno;
            }
            st.close();
        }
        return millisecondi(t);
    });

    QString riepilogo;
    int serviti = 0;
    auto misuraLavoroComando = [&] {
        a.sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = NULL WHERE CODICEDOCUMENTO = %1").arg(id));
        a.sql(QStringLiteral("DELETE FROM P_STOINSCAR WHERE IDSESSIONE > 2000"));
        a.sql(QStringLiteral("DELETE FROM P_ORDINI WHERE IDSESSIONE > 2000"));
        a.sql(QStringLiteral("UPDATE ORDC SET RIFIDWEB = NULL WHERE ID = %1").arg(id));
        a.sql(QStringLiteral("SET GENERATOR P_STOSESSIONGEN TO 2000"));
        (*slot)->IBTransaction1.restart();
        plat::ScriptedMessages messaggi;
        warf::TOrdCForm f(nullptr, slot);
        f.show();
        if (!f.Posiziona(id))
            b.Fallito(QStringLiteral("order not listed"));
        f.VaiAlTesto();
        app.processEvents();
        QElapsedTimer t;
        t.start();
        f.FrameOrdCTestoButton1->ButtonAssociaBarcode->click();
        const double ms = millisecondi(t);
        riepilogo = messaggi.texts().join(QStringLiteral(" | "));
        serviti = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND SERIALE IS NOT NULL")
                            .arg(id))
                      .toInt();
        f.close();
        return ms;
    };
    const banco::Banco::Esito figuraComando =
        b.Figura("bench_associa_seriali", 3,
                 "the same searches for a free unit alone",
                 volte, misuraPavimentoComando, misuraLavoroComando, [&]() -> QString {
                     // Every row's article has units enough: each row gets one.
                     const int attese = kArticoliOrdine * kRighePerArticolo;
                     return serviti == attese ? QString()
                                              : QStringLiteral("%1 rows given a serial of %2: %3").arg(serviti).arg(attese).arg(riepilogo);
                 });
    const double comando = figuraComando.Lavoro, pavimento = figuraComando.Pavimento;
    std::fprintf(stderr, "Righe servite: %d (le ricerche da sole ne trovano %d in %d istruzioni, una per riga %d)\n", serviti,
                trovatiInsieme, istruzioni, trovatiUnoAUno);
    std::fprintf(stderr, "Messaggio: %s\n", qPrintable(riepilogo.left(80)));
    std::fprintf(stderr, "Pavimento: le ricerche del comando da sole %.2f ms; le stesse 200 ricerche una per riga %.2f ms\n",
                pavimento, pavimentoRighe);
    std::fprintf(stderr, "ASSOCIA BARCODE dal clic alle righe e prenotazioni memorizzate: %.2f ms (%.2f volte le sue ricerche, "
                "%.2f volte le 200 ricerche una per riga; limite 3)\n",
                comando, comando / pavimento, comando / pavimentoRighe);
    a.TearDown();
    return 0;
}
