#pragma once
// Test support of the season tools: the customer tools' installation with
// two seasons, their tiers and windows, the standard windows, and the
// universal search answered by the test (the requests it was given kept).
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "custom/tests/Strumenti.h"
#include "framework/search/RicercaAzinel.h"

namespace prova {

class Stagioni : public Strumenti {
protected:
    void SetUp() override
    {
        Strumenti::SetUp();
        exec("INSERT INTO PS_STAGIONI (ID, STAGIONE, DESCRIZIONE) VALUES (7, 'PE27', 'Primavera estate 2027')");
        exec("INSERT INTO PS_STAGIONI (ID, STAGIONE, DESCRIZIONE) VALUES (8, 'AI27', 'Autunno inverno 2027')");
        exec("INSERT INTO PS_SCAGLIONIACCORDINI VALUES (7, 1, '2026-11-30', 'Primo scaglione')");
        exec("INSERT INTO PS_SCAGLIONIACCORDINI VALUES (7, 2, '2027-01-31', 'Secondo scaglione')");
        exec("INSERT INTO PS_SCAGLIONIACCORDINI VALUES (8, 1, '2027-05-31', 'Unico scaglione')");
        exec("INSERT INTO PS_FINESTRESTAGIONI VALUES (7, 1, 1, '2027-02-01', '2027-02-28', 'Febbraio')");
        exec("INSERT INTO PS_FINESTRESTAGIONI VALUES (7, 1, 2, '2027-03-01', '2027-03-31', 'Marzo')");
        exec("INSERT INTO PS_FINESTRESTAGIONI VALUES (7, 2, 1, '2027-04-01', '2027-04-30', 'Aprile')");
        exec("INSERT INTO PS_FINESTRESTAGIONI VALUES (8, 1, 1, '2027-09-01', '2027-09-30', 'Settembre')");
        exec("INSERT INTO PS_FINESTRESTANDARD VALUES (3, '2027-06-01', '2027-06-15', 'Prima metà di giugno')");
        prima_ = warf::RicercaAzinelSostituibile();
        warf::RicercaAzinelSostituibile() = [this](const QString& r, int, QString& risposta) {
            richieste << r;
            risposta = rispostaRicerca;
            return true;
        };
    }
    void TearDown() override
    {
        warf::RicercaAzinelSostituibile() = prima_;
        Strumenti::TearDown();
    }
    // Waits until `fatto` or the time runs out.
    static bool attendi(const std::function<bool()>& fatto, int ms = 3000)
    {
        QElapsedTimer t;
        t.start();
        while (!fatto() && t.elapsed() < ms) aspetta(10);
        return fatto();
    }
    // Runs the event loop for `ms` milliseconds.
    static void aspetta(int ms)
    {
        QEventLoop l;
        QTimer::singleShot(ms, &l, &QEventLoop::quit);
        l.exec();
    }

    QStringList richieste;
    QString rispostaRicerca;

private:
    warf::FunzioneRicercaAzinel prima_;
};

} // namespace prova
