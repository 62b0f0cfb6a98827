/*
 * Sets up courier shipping in the demo archive: the exchange folder, the courier's settings, a
 * payment mapping, and one note and one invoice with cash on delivery. The folder is made first,
 * outside the transaction; the rest is committed together. Company settings pass through
 * impostazione, which leaves an existing name alone, while each user's printer is inserted
 * directly. The presence of GLSITA_SedeGls stops the whole load, documents included.
 */
#include "demo/GlsDemo.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>

#include "demo/ScritturaDemo.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void impostazione(Scrittura& w, const QString& nome, const QString& testo)
{
    // Matches the name for whatever user, so a row that belongs to one user also keeps the
    // company-wide one from being written.
    if (w.riga(S("SELECT 1 FROM TABX WHERE NOME = :NOME"), {{S("NOME"), nome}})) return;
    w.esegui(S("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{S("NOME"), nome}, {S("TESTO"), testo}});
}

} // namespace

void CaricaGlsDemo(plat::Database& ditta, const QString& cartellaInstallazione, const QString& stampante)
{
    // The installation folder must end with a slash, because the name is simply appended: "/demo/"
    // gives "/demo/gls/".
    const QString scambi = cartellaInstallazione + S("gls/");
    QDir().mkpath(scambi);
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // On this return the folder made above remains, even though nothing is written to the archive.
    if (w.riga(S("SELECT 1 FROM TABX WHERE NOME = 'GLSITA_SedeGls'"), {})) return;
    impostazione(w, S("GLSITA_SedeGls"), S("MI"));
    impostazione(w, S("GLSITA_CodiceClienteGls"), S("4711"));
    // The demo's account password is made here, never one written in the
    // code; the local courier service does not check it.
    const QString password = QString::number(QRandomGenerator::system()->generate64(), 36);
    // The setting's name is passed along with the password, and the result is stored under that
    // same name.
    impostazione(w, S("GLSITA_PasswordClienteGls"), warf::ProteggiValore(S("GLSITA_PasswordClienteGls"), password));
    impostazione(w, S("GLSITA_CodiceContrattoGls"), S("1201"));
    impostazione(w, S("GLSITA_RequestResponseDir"), scambi);
    impostazione(w, S("GLSITA_TipoEtichetta"), S("ZPL"));
    impostazione(w, S("GLSITA_ModoStampa"), S("RAW"));
    // The courier's printer is each user's own setting (admin, lettore, magazzino).
    for (const int utente : {1, 2, 3})
        w.esegui(S("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                   "'GLSITA_Stampante', :TESTO, :UTENTE)"),
                 {{S("TESTO"), stampante}, {S("UTENTE"), utente}});
    impostazione(w, S("GLSITA_TipoConferma"), S("0"));
    // The courier's service: the local one of the build ("ServizioGlsProva").
    impostazione(w, S("GLSITA_IndirizzoServizio"), S("http://127.0.0.1:31590/spedizioni"));
    // Unlike the settings, this overwrites an existing row for payment code '1'. Both documents
    // below use that code.
    w.esegui(S("UPDATE OR INSERT INTO GLSITA_TIPIINCASSO (CODICEPAGAMENTOVELMORA, CODICEGLS, DESCRIZIONEGLS) "
               "VALUES ('1', 'CONT', 'Contanti') MATCHING (CODICEPAGAMENTOVELMORA)"),
             {});
    // Read once, so that the note and the invoice carry the same date even if the load runs across
    // midnight.
    const QDate oggi = QDate::currentDate();
    const qint64 nota = w.generatore("IDDDTCOUNTER");
    // The note states its own amount to collect, 50.00, and gives the payment code in
    // CODICEPAGAMENTO.
    w.inserisci("DDT", {{S("ID"), nota},
                        {S("LINEA"), S("DDT1")},
                        {S("DATADOCUMENTO"), oggi},
                        {S("NDOCUMENTO"), ProssimoNumeroDemo(w, "DDT", S("DDT1"), oggi)},
                        {S("TIPODOCUMENTO"), S("DDTV")},
                        {S("CODICECLIENTE"), S("C0001")},
                        {S("RAGSOCDEST"), S("Magazzino Spedizioni Nord")},
                        {S("INDIRIZZODEST"), S("Via dei Corrieri 12")},
                        {S("CITTADEST"), S("Lodi")},
                        {S("CAPDEST"), S("26900")},
                        {S("PROVINCIADEST"), S("LO")},
                        {S("COLLI"), 3},
                        {S("PESO"), 12.0},
                        {S("CONTRASSEGNO"), 1},
                        {S("IMPORTOCONTRASSEGNO"), 50.0},
                        {S("CODICEPAGAMENTO"), S("1")},
                        {S("TRASPORTO_MAIL"), S("spedizioni@esempio.it")},
                        {S("SCARICATO"), 0},
                        {S("STAMPATO"), S("0")},
                        {S("FATTURATO"), 0}});
    // Here the amount to collect is 0 and the document total is 180.00, so the two documents cover
    // different cases. The payment code goes in PAGAMENTO, and the cash-on-delivery mark is text
    // where the note has a number.
    const qint64 fattura = w.generatore("IDFATTURECOUNTER");
    w.inserisci("FATTURE", {{S("ID"), fattura},
                            {S("LINEA"), S("FT1")},
                            {S("DATADOCUMENTO"), oggi},
                            {S("NDOCUMENTO"), ProssimoNumeroDemo(w, "FATTURE", S("FT1"), oggi)},
                            {S("TIPODOCUMENTO"), S("FTV")},
                            {S("CODICECLIENTE"), S("C0001")},
                            {S("RAGSOCDEST"), S("Magazzino Spedizioni Sud")},
                            {S("INDIRIZZODEST"), S("Via Appia 40")},
                            {S("CITTADEST"), S("Napoli")},
                            {S("CAPDEST"), S("80100")},
                            {S("PROVINCIADEST"), S("NA")},
                            {S("COLLI"), 2},
                            {S("PESO"), 7.5},
                            {S("CONTRASSEGNO"), S("1")},
                            {S("IMPORTOCONTRASSEGNO"), 0.0},
                            {S("TOTALEDOCUMENTO"), 180.0},
                            {S("PAGAMENTO"), S("1")},
                            {S("SCARICATO"), 0},
                            {S("PAGATO"), S("0")},
                            {S("STAMPATO"), S("0")},
                            {S("REGISTRATO"), S("0")}});
    // Until this point a failing statement keeps the settings and both documents from being
    // committed.
    tr.commit();
}

} // namespace warfdemo
