#include "demo/StampaDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

void impostazione(Scrittura& w, const char* nome, const char* testo)
{
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), QString::fromLatin1(testo)}});
}

} // namespace

void CaricaStampaDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM TABX WHERE NOME = 'NCopieDDTV'"), {})) return;

    impostazione(w, "NCopieDDT", "1");
    impostazione(w, "NCopieDDTV", "2");
    impostazione(w, "ReportStampa2DDT", "DDT2");
    impostazione(w, "ControlloColliStDDT", "1");
    w.esegui(QStringLiteral("UPDATE LINEE SET MOVSUSTAMPA = '1' WHERE NOME = 'DDT1'"), {});

    // Ready to print: rows split by location, a carrier, one carton.
    const auto g = w.riga(QStringLiteral("SELECT GEN_ID(IDDDTCOUNTER, 1) FROM RDB$DATABASE"), {});
    const qint64 id = g ? (*g)[0].asInt64() : 0;
    w.inserisci("DDT", {{QStringLiteral("ID"), id},
                        {QStringLiteral("LINEA"), QStringLiteral("DDT1")},
                        {QStringLiteral("DATADOCUMENTO"), QDate::currentDate()},
                        {QStringLiteral("NDOCUMENTO"), QStringLiteral("9201")},
                        {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("DDTV")},
                        {QStringLiteral("CODICECLIENTE"), QStringLiteral("C0001")},
                        {QStringLiteral("VETTORE"), QStringLiteral("V01")},
                        {QStringLiteral("COLLI"), 1},
                        {QStringLiteral("SCARICATO"), 0},
                        {QStringLiteral("FATTURATO"), 0},
                        {QStringLiteral("TOTALEIMPONIBILE"), 50.0}});
    w.inserisci("RIGHEDDT", {{QStringLiteral("CODICEDOCUMENTO"), id},
                             {QStringLiteral("NRIGA"), 1},
                             {QStringLiteral("CODICEARTICOLO"), QStringLiteral("MAGL001")},
                             {QStringLiteral("DESCRIZIONE"), QStringLiteral("Maglia da stampare")},
                             {QStringLiteral("QUANTITAINCIFRE"), 2.0},
                             {QStringLiteral("PREZZOUNITARIO"), 25.0},
                             {QStringLiteral("IMPORTO"), 50.0},
                             {QStringLiteral("CODIVA"), 22},
                             {QStringLiteral("NUMERATA"), 1}});
    tr.commit();
}

} // namespace warfdemo
