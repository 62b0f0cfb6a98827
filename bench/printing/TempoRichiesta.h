#pragma once
// What the print benchmarks share: the report library stood in for by a
// clock that stops when the request reaches it, reading then what the
// request's session holds for the library.
#include <QElapsedTimer>
#include <QString>
#include <functional>

#include "bench/documents/MisureDocumenti.h"
#include "printing/core/StampaDocumentoForm.h"

namespace misure_documenti {

class TTempoRichiesta {
public:
    // `conta` answers how many of the expected rows the session (its code
    // as the request names it) holds.
    explicit TTempoRichiesta(std::function<int(const QString& sessione)> conta) : conta_(std::move(conta))
    {
        warf::InvioStampaSostituibile() = [this](int, const QString& testo) {
            ms_ = millisecondi(t_);
            if (contata_) {
                contata_ = false;
                BANCO_CONTA_FINE("-lavoro");
            }
            const qsizetype i = testo.indexOf(QStringLiteral("<CodiceSessione>")) + 16;
            righe_ = conta_(testo.mid(i, testo.indexOf(QLatin1Char('<'), i) - i));
            return warf::TEsitoKwel{};
        };
    }
    // The milliseconds from the start of `clic` to the request, counted
    // under callgrind as the region "-lavoro" (banco::NomeConta before it).
    double Misura(const std::function<void()>& clic)
    {
        ms_ = 0;
        righe_ = -1;
        contata_ = true;
        t_.start();
        BANCO_CONTA_INIZIO();
        clic();
        if (contata_) {
            contata_ = false;
            BANCO_CONTA_FINE("-lavoro-senza-richiesta");
        }
        return ms_;
    }
    // Empty when the last request came with `attese` rows; else what went wrong.
    QString Verifica(int attese, const char* cosa) const
    {
        if (righe_ < 0) return QStringLiteral("no request reached the library");
        return righe_ == attese ? QString() : QStringLiteral("%1 %2 printed of %3").arg(righe_).arg(QLatin1String(cosa)).arg(attese);
    }

private:
    std::function<int(const QString&)> conta_;
    QElapsedTimer t_;
    double ms_ = 0;
    int righe_ = -1;
    bool contata_ = false;
};

} // namespace misure_documenti
