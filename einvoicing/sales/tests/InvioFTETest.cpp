// The month folders of the electronic invoices and the sender programs,
// run for real against a local service.
#include "ArchivioFTE.h"
#include "testing/servers/ServerHttp.h"

#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/sales/InvioFTE.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using fte_prova::ArchivioFTE;

class InvioFTE : public ArchivioFTE {
protected:
    void installa(const QString& cartella, const QString& programma, const QString& servizio)
    {
        installaProgrammaInvio(cartella, programma, servizio);
    }

    QString fileXML()
    {
        const QString nome = inst.companyFolder() + QStringLiteral("IT01122334455_00001Zyn.xml");
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<fattura/>");
        return nome;
    }

    // The message raised by the send, empty when it succeeded.
    template <typename Invio>
    QString esito(Invio invio, const QString& file)
    {
        try {
            EXPECT_TRUE(invio(dm(), file, QStringLiteral("42")));
            return QString();
        } catch (const ErroreFTE& e) {
            return e.text();
        }
    }
};

TEST_F(InvioFTE, CartellaDelMeseConOSenzaBarraFinale)
{
    const QString base = inst.companyFolder() + QStringLiteral("fte");
    QDir().mkpath(base);
    for (const QString& b : {base, base + QLatin1Char('/')})
        EXPECT_EQ(warf::ComponiPercorsoFTE(dm(), b, QDate(2025, 3, 5)), base + QStringLiteral("/2025/03"));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/2025/03")).isDir());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/2025/03.tmp")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/2025/03.inv")));

    impostazione(QStringLiteral("FTE_AbilitaSoloInvio"), QStringLiteral("1"), utente);
    nuovoModulo();
    warf::ComponiPercorsoFTE(dm(), base, QDate(2025, 3, 5));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/2025/03.tmp")).isDir());
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/2025/03.inv")).isDir());
}

TEST_F(InvioFTE, CodiciDiUscitaDeiProgrammiDiInvio)
{
    impostazione(QStringLiteral("FTE_NomeUtente"), QStringLiteral("mario"), utente);
    impostazione(QStringLiteral("FTE_Password"), QStringLiteral("segreta"), utente);
    testing_support::ServerHttp servizio;
    const QString file = fileXML();

    // Accepted: the file posted with the user's credentials.
    installa(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), servizio.Indirizzo(QStringLiteral("/invio")));
    EXPECT_EQ(esito(warf::InviaFTETANZO, file), QString());
    ASSERT_EQ(servizio.Richieste().size(), 1);
    const testing_support::RichiestaHttp r = servizio.Richieste().first();
    EXPECT_EQ(r.percorso, QByteArray("/invio?nome=IT01122334455_00001Zyn.xml"));
    EXPECT_EQ(r.corpo, QByteArray("<fattura/>"));
    EXPECT_EQ(r.intestazioni.value("authorization"), "Basic " + QByteArray("mario:segreta").toBase64());

    // Each failure names the program and what it said: the setting it
    // lacks, the service's refusal.
    const QString tanzo = inst.programFolder() + QStringLiteral("TANZO/Tanzo");
    const struct {
        const char* caso;
        int stato;          // the service's answer; 0 no service configured
        bool fileVuoto;
        QString inizio, contiene;
    } casi[] = {
        {"rifiutato", 500, false, QStringLiteral("Errore nella trasmissione del file XML:\n"), QStringLiteral("rifiutato il file")},
        {"senza servizio", 0, false, QStringLiteral("Errore nell'esecuzione del programma di invio ") + tanzo + QStringLiteral(":\n"),
         QStringLiteral("chiave Servizio di ") + inst.programFolder() + QStringLiteral("TANZO/Invio.ini")},
        {"senza file", 200, true, QStringLiteral("Errore nell'invocazione del programma di invio ") + tanzo + QStringLiteral(":\n"),
         QStringLiteral("utente password file")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        installa(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), c.stato ? servizio.Indirizzo() : QString());
        if (c.stato) servizio.Rispondi(c.stato);
        const QString m = esito(warf::InviaFTETANZO, c.fileVuoto ? QString() : file);
        EXPECT_TRUE(m.startsWith(c.inizio)) << m.toStdString();
        EXPECT_TRUE(m.contains(c.contiene)) << m.toStdString();
    }

    installa(QStringLiteral("VIMER"), QStringLiteral("Vimer"), QString());
    EXPECT_TRUE(esito(warf::InviaFTEVIMER, file)
                    .startsWith(QStringLiteral("Errore nell'esecuzione del programma di invio ") + inst.programFolder() +
                                QStringLiteral("VIMER/Vimer:\n")));
    // A program that is not there, or that does not end by itself.
    QFile::remove(inst.programFolder() + QStringLiteral("VIMER/Vimer"));
    EXPECT_TRUE(esito(warf::InviaFTEVIMER, file)
                    .startsWith(QStringLiteral("Errore generico durante l'invio: il programma di invio ") + inst.programFolder() +
                                QStringLiteral("VIMER/Vimer non si avvia")));
}

// A sender that crashes or is killed has not sent anything, whatever the
// code it would have ended with.
TEST_F(InvioFTE, UnProgrammaCheSiInterrompeNonHaInviato)
{
    const QString file = fileXML();
    for (const char* segnale : {"SEGV", "KILL"}) {
        SCOPED_TRACE(segnale);
        installa(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), QString());
        const QString programma = inst.programFolder() + QStringLiteral("TANZO/Tanzo");
        QFile::remove(programma);
        QFile f(programma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\nkill -") + segnale + " $$\nexit 0\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(esito(warf::InviaFTETANZO, file).startsWith(QStringLiteral("Errore generico durante l'invio: il programma ")));
    }
}

} // namespace
