/*
 * Prepares an archive for issuing electronic invoices: it creates the folder of the issued files,
 * then in one transaction writes the company's settings, the expense articles, the codes of the
 * payment terms, some customer addresses and the settings of two users. Nearly all of it goes
 * through one Scrittura, and the lists in the loops hold the data. The company's VAT number must
 * already be in TABX for its tax code to be set.
 */
#include "demo/FTElettronicaDemo.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <tuple>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"

namespace warfdemo {

// Can be run on an archive in use: an expense article is added only if its code is missing, and
// the updates change a payment or a customer only when both columns they test are empty. A
// customer with a street but no postcode thus stays as it is.
void PreparaFTElettronicaDemo(plat::Database& ditta, const QString& cartellaInstallazione)
{
    const QString emesse = QDir(cartellaInstallazione).filePath(QStringLiteral("fte/emesse"));
    // Done before the transaction starts, so the folder remains even if a statement fails later.
    QDir().mkpath(emesse);
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const QStringList pi = w.colonna(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'FTE_PICedente' AND UTENTE IS NULL"), {});
    w.impostazione(QStringLiteral("FTE_Percorso"), emesse);
    // The tax code is copied from the VAT number; when that is absent or empty the setting is not
    // written at all.
    if (!pi.isEmpty() && !pi.first().isEmpty()) w.impostazione(QStringLiteral("FTE_CFCedente"), pi.first());
    // The invoice's expenses go into the file as rows of their articles.
    const QDate oggi = QDate::currentDate();
    // The tuples of a list must share one type. The literals decay to const char*, so texts of
    // different lengths still fit together.
    for (const auto& [chiave, codice, descrizione] :
         {std::tuple{"FTE_CodArtSpeseTrasporto", "SPTRASP", "Spese di trasporto"},
          std::tuple{"FTE_CodArtSpeseImballo", "SPIMB", "Spese di imballo"},
          std::tuple{"FTE_CodArtSpeseBancarie", "SPBANC", "Spese bancarie"}}) {
        const QString c = QString::fromLatin1(codice);
        if (!w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :C"), {{QStringLiteral("C"), c}}))
            InserisciArticoloDemo(w, c, QVariant(),
                                  {{QStringLiteral("DESCRIZIONE1"), QString::fromLatin1(descrizione)},
                                   {QStringLiteral("UDM"), QStringLiteral("NR")},
                                   {QStringLiteral("CODIVA"), 22},
                                   {QStringLiteral("STATUS"), 0},
                                   {QStringLiteral("DATACREAZIONE"), oggi},
                                   {QStringLiteral("DATAULTIMAMODIFICA"), oggi}});
        // Outside the test above, because the setting has to name the article also when it was
        // already there.
        w.impostazione(QString::fromLatin1(chiave), c);
    }
    w.impostazione(QStringLiteral("FTE_RegimeFiscaleCedente"), QStringLiteral("RF01"));
    w.impostazione(QStringLiteral("FTE_NazioneCedente"), QStringLiteral("IT"));
    // The payment terms' codes of the file: cash, and the bank receipts.
    for (const auto& [codice, condizioni, modalita] :
         {std::tuple{1, "TP02", "MP01"}, std::tuple{2, "TP02", "MP12"}, std::tuple{3, "TP01", "MP12"}})
        w.esegui(QStringLiteral("UPDATE PAGAMENT SET CONDIZIONIPAGAMENTO = :C, MODALITAPAGAMENTO = :M WHERE CODICE = :K "
                                "AND COALESCE(CONDIZIONIPAGAMENTO, '') = '' AND COALESCE(MODALITAPAGAMENTO, '') = ''"),
                 {{QStringLiteral("C"), QString::fromLatin1(condizioni)},
                  {QStringLiteral("M"), QString::fromLatin1(modalita)},
                  {QStringLiteral("K"), codice}});
    // The address the file names of the Italian customers the demo invoices.
    for (const auto& [codice, indirizzo, cap, provincia] :
         {std::tuple{"1000", "Via Toledo 110", "80134", "NA"}, std::tuple{"1001", "Via Italia 15", "20900", "MB"},
          std::tuple{"C0001", "Corso Buenos Aires 20", "20124", "MI"}, std::tuple{"C0002", "Via Garibaldi 8", "10122", "TO"},
          std::tuple{"C0003", "Via dell'Indipendenza 40", "40121", "BO"}})
        w.esegui(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = :I, CAP = :CAP, PROVINCIA = :P WHERE CODICE = :K "
                                "AND COALESCE(INDIRIZZO, '') = '' AND COALESCE(CAP, '') = ''"),
                 {{QStringLiteral("I"), QString::fromLatin1(indirizzo)},
                  {QStringLiteral("CAP"), QString::fromLatin1(cap)},
                  {QStringLiteral("P"), QString::fromLatin1(provincia)},
                  {QStringLiteral("K"), QString::fromLatin1(codice)}});
    // The sender program of the TANZO folder.
    w.impostazione(QStringLiteral("FTE_Piattaforma"), QStringLiteral("1"));
    // admin, and magazzino: a user with a login password, which
    // "Rigenera ft- elett." asks before a failed sending is repeated.
    for (const QVariant utente : {QVariant(1), QVariant(3)}) {
        // With a user as third argument the value belongs to that user; the calls without it set
        // the company's values.
        for (const char* n : {"FTE_AbilitaFTElettroniche", "FTE_AbilitaInvioRicezione", "GeneraFTElettronica"})
            w.impostazione(QString::fromLatin1(n), QStringLiteral("1"), utente);
        w.impostazione(QStringLiteral("FTE_NomeUtente"), QStringLiteral("admin"), utente);
        // 64 random bits from the system's generator, written in base 36: at most 13 digits and
        // lower-case letters. Drawn inside the loop, so each user gets a different one.
        const QByteArray casuale = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        w.impostazione(QStringLiteral("FTE_Password"), QString::fromLatin1(casuale), utente);
    }
    // Settings, articles, payment terms and addresses become visible to other connections
    // together, only here.
    tr.commit();
}

} // namespace warfdemo
