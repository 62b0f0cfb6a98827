/*
 * Finds the XML file behind a purchase or sales invoice, hands it to the intermediary's viewer,
 * and checks a sales invoice's instalments against its amount due. Both preview functions first
 * resolve a path that exists on disk, then pass it to the shared helper mostra, which reads the
 * credentials and the platform from the settings. The two path functions look up the database row
 * first and the disk second, and report a missing row or file as ErroreFTE. The instalment check
 * stands apart and only reads the database.
 */
#include "einvoicing/sales/AnteprimeFTE.h"

#include "documents/core/lert/DMLert.h"
#include "einvoicing/bluenext/ClientBlueNext.h"
#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/model/TestiFTE.h"
#include "einvoicing/sales/InvioFTE.h"
#include "einvoicing/sales/RegoleFTE.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Cartelle.h"
#include "framework/util/ErroreIO.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace warf {

namespace {

QString nonTrovato(const QString& percorso)
{
    return QStringLiteral("File \"") + percorso + QStringLiteral("\" non trovato");
}

// Text that is not a whole number gives 0, so a malformed key reaches the query as ID 0 instead of
// raising an error here.
qint64 chiave(const QString& id) { return id.trimmed().toLongLong(); }

QString mostra(TDataModuleLert& dm, const QString& file)
{
    TFTE_AnteprimaFileBlueNext anteprima;
    anteprima.NomeUtente = dm.ValoreTabX(QStringLiteral("FTE_NomeUtente"), true);
    anteprima.Password = dm.ValoreTabX(QStringLiteral("FTE_Password"), true);
    anteprima.CartellaClient = plat::programFolder() + QStringLiteral("BlueNext/");
    anteprima.CartellaTemporanea =
        CartellaLavoroLocale(dm.Contesto()->CaricaParametro(QStringLiteral("Directory tabelle temporanee")));
    if (!anteprima.CartellaTemporanea.endsWith(QLatin1Char('/'))) anteprima.CartellaTemporanea += QLatin1Char('/');
    QDir().mkpath(anteprima.CartellaTemporanea);
    const int piattaforma = dm.ValoreTabX(QStringLiteral("FTE_Piattaforma"), false).trimmed().toInt();
    // Platforms 4 and 5 both use the newer client and only 5 is production; an empty or
    // non-numeric setting becomes 0, which means the older client and Produzione false.
    anteprima.NuovoClient = piattaforma == 4 || piattaforma == 5;
    anteprima.Produzione = piattaforma == 5;
    QString programma;
    try {
        programma = anteprima.Mostra(file);
    } catch (const ErroreIO& e) {
        // Callers expect ErroreFTE, so the I/O error is raised again under that type with its text
        // unchanged.
        throw ErroreFTE(e.text());
    }
    // Both values go in with one arg call, so a percent sequence inside the file name is not taken
    // for the second placeholder.
    return QStringLiteral("Il documento elettronico \"%1\" è stato passato al visualizzatore dell'intermediario (programma "
                          "\"%2\"): si apre nella finestra di quel programma.")
        .arg(file, programma);
}

} // namespace

QString FileDocumentoRicevutoFTE(TDataModuleLert& dm, const QString& idFatturaAcquisto)
{
    TransazioneLettura tr(&dm.Contesto()->IBDatabase1);
    plat::Query q(&dm.Contesto()->IBDatabase1, tr.get());
    // An invoice can have several log rows; the newest acquisition wins, and rows without an
    // acquisition time come last.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT FIRST 1 NOMEFILEXML, DATADOCUMENTO FROM LOGFEFORN WHERE IDFATTURAVELMORA = :ID "
                                     "ORDER BY DATAORAACQUISIZIONE DESC NULLS LAST"),
                      {{QStringLiteral("ID"), chiave(idFatturaAcquisto)}});
    q.open();
    if (q.eof()) throw ErroreFTE(QStringLiteral("Documento non trovato nel log dei documenti scaricati"));
    const QString nome = q.fieldByName(QStringLiteral("NOMEFILEXML")).asString();
    const QDate data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    q.close();
    if (nome.isEmpty()) throw ErroreFTE(QStringLiteral("Il documento scaricato non ha il riferimento al file"));
    if (QFileInfo::exists(nome)) return nome;
    // The log may hold the name with either separator.
    const QString soloNome = QFileInfo(QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // The month folder comes from the document date, not the acquisition date: a document of 5
    // March 2024 is looked for under 2024/03/.
    const QString percorso = dm.ValoreTabX(QStringLiteral("FTE_PercorsoRicevute"), false) + QLatin1Char('/') +
                             data.toString(QStringLiteral("yyyy/MM/")) + soloNome;
    if (!QFileInfo::exists(percorso)) throw ErroreFTE(nonTrovato(percorso));
    return percorso;
}

QString FileDocumentoEmessoFTE(TDataModuleLert& dm, const QString& idFattura)
{
    QDate data;
    qint32 progressivo = 0;
    {
        // The inner block ends the query and its transaction before the path is composed and the
        // disk is searched; only the date and the progressive number leave it.
        TransazioneLettura tr(&dm.Contesto()->IBDatabase1);
        plat::Query q(&dm.Contesto()->IBDatabase1, tr.get());
        ImpostaIstruzione(q, QStringLiteral("SELECT DATADOCUMENTO, PROGRESSIVOFTELETTRONICA FROM FATTURE WHERE ID = :ID"),
                          {{QStringLiteral("ID"), chiave(idFattura)}});
        q.open();
        if (q.eof()) throw ErroreFTE(QStringLiteral("Documento non trovato"));
        data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        progressivo = q.fieldByName(QStringLiteral("PROGRESSIVOFTELETTRONICA")).asInteger();
    }
    const QString percorso = ComponiPercorsoFTE(dm, dm.ValoreTabX(QStringLiteral("FTE_Percorso"), false), data) +
                             QLatin1Char('/') + ComponiNomeFileFTE(dm.ValoreTabX(QStringLiteral("FTE_CFCedente"), false), progressivo);
    if (QFileInfo::exists(percorso)) return percorso;
    // Seven characters come off and four go on, so the second candidate is three characters
    // shorter than the first. The error below still names the first one.
    const QString breve = percorso.left(percorso.size() - 7) + QStringLiteral(".xml");
    if (QFileInfo::exists(breve)) return breve;
    throw ErroreFTE(nonTrovato(percorso));
}

QString MostraAnteprimaDocumentoRicevuto(TDataModuleLert& dm, const QString& idFatturaAcquisto)
{
    return mostra(dm, FileDocumentoRicevutoFTE(dm, idFatturaAcquisto));
}

QString MostraAnteprimaDocumentoEmesso(TDataModuleLert& dm, const QString& idFattura)
{
    return mostra(dm, FileDocumentoEmessoFTE(dm, idFattura));
}

bool ValidaTotScadenzeFTE(TDataModuleLert& dm, const QString& idFattura)
{
    const int modo = dm.ValoreTabX(QStringLiteral("FTE_ValidaTotScad"), false).trimmed().toInt();
    if (modo == 1) return true;
    // Only reads: a read-only look-up, which writes nothing at its start.
    TransazioneLettura tr(&dm.Contesto()->IBDatabase1, true);
    plat::Query q(&dm.Contesto()->IBDatabase1, tr.get());
    // Instalments are tied to the invoice by date, number and line, not by ID; those marked 'NO
    // LINEA' count for any line.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COALESCE(F.TOTNETTODAPAGARE, F.TOTALEDOCUMENTO) AS DAPAGARE, F.SCONTOMAGGIORAZIONE, "
                                     "(SELECT SUM(S.IMPORTORATA) FROM SCADCLI S WHERE S.DATADOCUMENTO = F.DATADOCUMENTO "
                                     "AND S.NUMERODOCUMENTO = F.NDOCUMENTO AND (S.LINEADOCUMENTO = F.LINEA OR "
                                     "S.LINEADOCUMENTO = 'NO LINEA')) AS RATE FROM FATTURE F WHERE F.ID = :ID"),
                      {{QStringLiteral("ID"), chiave(idFattura)}});
    q.open();
    if (q.eof()) return false;
    double atteso = q.fieldByName(QStringLiteral("DAPAGARE")).asFloat();
    const double scontoMagg = q.fieldByName(QStringLiteral("SCONTOMAGGIORAZIONE")).asFloat();
    // Amounts under one cent are ignored. With 1000.00 to pay and a discount of -10.00 the
    // expected sum is 990.00, which two instalments of 495.00 match.
    if (std::fabs(scontoMagg) > 0.009) atteso += scontoMagg;
    const double rate = q.fieldByName(QStringLiteral("RATE")).asFloat();
    q.close();
    // Mode 2 skips this exit, so there an invoice without instalments is compared as a sum against
    // the amount due.
    if (modo != 2 && rate <= 0) return true;
    return fte::TotaleScadenzeCoincide({rate}, atteso);
}

} // namespace warf
