/*
 * Runs a separated-text import in up to two passes over the file, each with its own reader. The
 * first counts the data lines and, when asked, checks them; it is skipped when the caller supplied
 * a count and wants no check. The second hands each data line to the caller's callback and
 * measures progress against that count. A std::exception thrown in either pass ends the run and is
 * reported in the returned result.
 */
#include "framework/util/ImportazioneCSV.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/util/ErroreIO.h"
#include "framework/util/FileCSV.h"
#include "framework/util/TestoFTE.h"

namespace warf {

namespace {

void apri(TFileCSVRead& f, const QString& nome, QChar separatore)
{
    f.NomeFile = nome;
    f.Separatore = separatore;
    f.Windows1252SeNonUtf8 = true;
    f.Apri();
}

QStringList campi(const TFileCSVRead& f)
{
    QStringList c;
    c.reserve(f.NumeroCampi());
    for (int i = 0; i < f.NumeroCampi(); ++i) c << f.Campo(i);
    return c;
}

QString testoEccezione(const std::exception& e)
{
    if (auto* io = dynamic_cast<const ErroreIO*>(&e)) return io->text();
    return QString::fromUtf8(e.what());
}

} // namespace

// A line of blanks gives one blank field and is blank; ";" gives two empty fields and is not.
bool TImportazioneCSV::RigaVuota(const QStringList& c)
{
    for (const QString& s : c)
        if (!s.trimmed().isEmpty()) return false;
    // A line of separators alone is not blank: it holds empty fields.
    return c.size() <= 1;
}

namespace {

// Opens the file on its first data line: the header dropped when asked.
void primaRiga(TFileCSVRead& f, bool saltaPrimaRiga)
{
    if (saltaPrimaRiga) f.Successiva();
}

} // namespace

int TImportazioneCSV::ContaRigheDati(const QString& nomeFile, bool saltaPrimaRiga, bool righeVuote)
{
    TFileCSVRead f;
    apri(f, nomeFile, QLatin1Char(';'));
    int n = 0;
    for (primaRiga(f, saltaPrimaRiga); !f.Fine; f.Successiva())
        if (righeVuote || !RigaVuota(campi(f))) ++n;
    f.Chiudi();
    return n;
}

TEsitoImportazioneCSV TImportazioneCSV::Esegui()
{
    TEsitoImportazioneCSV esito;
    auto avanza = [this](int p) {
        if (Avanzamento) Avanzamento(p);
    };
    avanza(0);
    int totale = RigheContate;
    // A negative count means unknown. The check pass counts afresh even when a count was given, as
    // it reads every line anyway.
    if (totale < 0 || ControlloPreventivo) {
        // The counting pass (and the check pass when asked for).
        totale = 0;
        try {
            TFileCSVRead conta;
            apri(conta, NomeFile, Separatore);
            for (primaRiga(conta, SaltaPrimaRiga); !conta.Fine; conta.Successiva()) {
                const QStringList c = campi(conta);
                if (!RigheVuoteComeDati && RigaVuota(c)) continue;
                ++totale;
                if (ControlloPreventivo && Controlla) {
                    QString errore;
                    // NumeroRiga includes a skipped header, so the first data line is then 2.
                    if (!Controlla(c, conta.NumeroRiga, errore)) {
                        esito.Interrotta = true;
                        esito.RigaErrore = conta.NumeroRiga;
                        esito.Errore = errore;
                        return esito;
                    }
                }
            }
        } catch (const std::exception& e) {
            esito.Interrotta = true;
            esito.Errore = testoEccezione(e);
            return esito;
        }
    }

    // Both are declared outside the try: the catch closes the reader and reports the last line
    // reached, 0 if opening failed.
    TFileCSVRead f;
    int riga = 0;
    try {
        apri(f, NomeFile, Separatore);
        for (primaRiga(f, SaltaPrimaRiga); !f.Fine; f.Successiva()) {
            riga = f.NumeroRiga;
            const QStringList c = campi(f);
            if (!RigheVuoteComeDati && RigaVuota(c)) continue;
            ++esito.Righe;
            // Righe is already raised here, so a line whose work throws is in neither Riuscite nor
            // Fallite. With no Elabora set, each line counts as failed.
            if (Elabora && Elabora(c, riga))
                ++esito.Riuscite;
            else
                ++esito.Fallite;
            avanza(totale > 0 ? std::min(100, int(std::lround(100.0 * esito.Righe / totale))) : 100);
        }
        f.Chiudi();
    } catch (const std::exception& e) {
        f.Chiudi();
        esito.Interrotta = true;
        esito.RigaErrore = riga;
        esito.Errore = testoEccezione(e);
        return esito;
    }
    avanza(100);
    return esito;
}

void TImportazioneCSV::ScriviFileEsempio(const QString& nomeFile, const QStringList& righe)
{
    QFile f(nomeFile);
    if (nomeFile.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroreIO(QStringLiteral("Impossibile aprire il file ") + nomeFile);
    QByteArray byte;
    for (const QString& r : righe) byte += CodificaWindows1252(r) + QByteArrayLiteral("\r\n");
    // QFile buffers, so a full disk may show only at the flush.
    if (f.write(byte) != byte.size() || !f.flush())
        throw ErroreIO(QStringLiteral("Errore di scrittura del file ") + nomeFile);
}

} // namespace warf
