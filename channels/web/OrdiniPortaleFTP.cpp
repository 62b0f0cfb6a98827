/*
 * Receives the orders a partner leaves as files on an FTP server. Opening the window reads the
 * settings, connects and lists the files with their sizes. Each file is then downloaded, checked
 * against those sizes, read by LeggiOrdineFTP and passed on as one order, or in two parts when
 * some article marks belong to a special line, and last moved to the processed folder. `Lista` and
 * `dimensioni_` carry the listing from AnteprimaOrdini to RiceviVoce, so the listing has to come
 * first.
 */
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "channels/portal/OrdiniPortale.h"
#include "channels/web/JovWeb.h"
#include "channels/web/RicezioneOrdini.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

} // namespace

// Without a host or a download folder the constructor returns early, leaving `jov_` empty and
// `pronto_` false, which AnteprimaOrdini and closeEvent allow for. The other missing settings only
// warn.
TOrdiniPortaleFTPForm::TOrdiniPortaleFTPForm(TOrdiniPortaleForm* owner, TTabXForm** contesto, bool escludiIncagli)
    : TRicezioneOrdiniForm(owner, contesto, true, escludiIncagli)
{
    setObjectName(QStringLiteral("OrdiniPortaleFTPForm"));
    setWindowTitle(QStringLiteral("Ricezione ordini FTP"));
    MemoFtp = new QPlainTextEdit(this);
    MemoFtp->setObjectName(QStringLiteral("MemoFtp"));
    MemoFtp->setVisible(false);
    ButtonAggGiornaliero->setVisible(false);

    const QString host = Impostazione("HOSTFTP");
    cartellaFtp_ = Impostazione("FTPSCARICAORDPERCFTP");
    cartellaLocale_ = Impostazione("FTPSCARICAORDPERCLOCALE");
    cartellaElaborati_ = Impostazione("FTPSCARICATIORDPERCFTP");
    cartellaScartati_ = Impostazione("FTPSCARTATIORDPERCFTP");
    lineaSpeciale_ = Impostazione("FTPSCARICATIORDSPELINEA");
    tipoRicerca_ = Impostazione("ZQFSCARICATIPORICCODICI");
    if (codAgente_.isEmpty()) avviso(QStringLiteral("Impostare Codice Agente nelle impostazioni internet"));
    if (host.isEmpty()) {
        avviso(QStringLiteral("Impostare FtpServer nelle impostazioni internet"));
        return;
    }
    if (cartellaFtp_.isEmpty()) {
        avviso(QStringLiteral("Impostare FTPSCARICAORDPERCFTP nelle impostazioni internet"));
        return;
    }
    if (cartellaElaborati_.isEmpty()) avviso(QStringLiteral("Impostare FTPSCARICATIORDPERCFTP nelle impostazioni internet"));
    if (const QString linea = LineaRicezioneErrata(); !linea.isEmpty()) avviso(linea);

    jov_ = std::make_unique<TJovWebForm>(this);
    jov_->HostFTP = host;
    jov_->Host = host;
    jov_->UserFTP = Impostazione("USERFTP");
    jov_->PwdFTP = ValoreTabXProtetto(&Ctx(), QStringLiteral("PWDFTP"), true);
    jov_->TipoFTP = TJovWebForm::MotoreIndy;
    jov_->Passivo = true;
    jov_->InChiaroConsentito = Impostazione(ImpostazioneInChiaro) == QLatin1String("1");
    if (jov_->Connetti(MemoFtp)) {
        try {
            jov_->CambiaDir(cartellaFtp_, MemoFtp);
        } catch (const ErroreTrasferimento&) {
            // Its line is in the transfer memo; the listing tells the user.
        }
    }
    Magazzino = MagazzinoLinea(linea_);
    VerificaMagazzino();
    // A setting of "ab, CD,," gives AB and CD. Upper case matters because ScaricaOrdineEsegui
    // compares with the upper-cased first two characters of the article code, so a longer entry
    // cannot match.
    for (const QString& m : Impostazione("FTPSCARICATIORDCODMARSPE").split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!m.trimmed().isEmpty()) marcheSpeciali_ << m.trimmed().toUpper();
    // Has to be set before the call below, as AnteprimaOrdini returns at once while it is false.
    pronto_ = true;
    AnteprimaOrdini();
}

TOrdiniPortaleFTPForm::~TOrdiniPortaleFTPForm() = default;

// The special line counts only when marks are set, as without them RiceviVoce makes a single pass
// on `linea_`.
QStringList TOrdiniPortaleFTPForm::LineeOrdini() const
{
    QStringList l{linea_};
    if (!marcheSpeciali_.isEmpty() && !lineaSpeciale_.isEmpty()) l << lineaSpeciale_;
    return l;
}

void TOrdiniPortaleFTPForm::closeEvent(QCloseEvent* e)
{
    if (jov_) jov_->Disconnetti(MemoFtp);
    TRicezioneOrdiniForm::closeEvent(e);
}

// Zero means an empty folder, a failed listing or a window that is not ready; `elencoFallito_`
// marks the failed listing. The shared values are reset before the `pronto_` check, so an old
// listing never survives a new call.
int TOrdiniPortaleFTPForm::AnteprimaOrdini()
{
    Lista.clear();
    dimensioni_.clear();
    elencoFallito_ = false;
    if (!pronto_) return 0;
    AppendLog(QString(8, QLatin1Char('\n')) + QStringLiteral("AnteprimaOrdini: "));
    try {
        jov_->ElencoTuttiFile(Lista);
        // Each file's size now, to tell a file the partner is still
        // writing when it is downloaded.
        for (const QString& n : Lista) {
            // A size that cannot be had stays -1 and the file stays in the list; RiceviVoce then
            // refuses it with a line in the log.
            qint64 d = -1;
            try {
                d = jov_->IdFTP1().Dimensione(n);
            } catch (const ErroreTrasferimento&) {
                // Not a file, or gone meanwhile: its download says so.
            }
            dimensioni_.insert(n, d);
        }
    } catch (const ErroreTrasferimento& e) {
        Lista.clear();
        dimensioni_.clear();
        elencoFallito_ = true;
        avviso(QStringLiteral("Impossibile recuperare elenco ordini \n") + e.testo());
    }
    MemoELog(QStringLiteral("Trovati ") + QString::number(Lista.size()) + QStringLiteral(" ordini da scaricare"));
    return int(Lista.size());
}

// Renames the file on the server into `cartella`. An absolute folder is made relative by climbing
// out of the current one: from /in/ordini, two levels deep, "/fatti" becomes "../../fatti/".
// `cartella` must not be empty, which would mean the root; both calls in RiceviVoce check it
// first. A failure is logged here and returned as false.
bool TOrdiniPortaleFTPForm::sposta(const QString& nome, const QString& cartella)
{
    QString destinazione = cartella;
    if (!destinazione.endsWith(QLatin1Char('/'))) destinazione += QLatin1Char('/');
    if (destinazione.startsWith(QLatin1Char('/'))) {
        const int livelli = int(jov_->IdFTP1().DirCorrente().split(QLatin1Char('/'), Qt::SkipEmptyParts).size());
        destinazione = QStringLiteral("../").repeated(livelli) + destinazione.mid(1);
    }
    try {
        jov_->IdFTP1().Rinomina(nome, destinazione + nome);
        return true;
    } catch (const ErroreTrasferimento& e) {
        MemoELog(QStringLiteral("Errore: impossibile spostare il file ") + nome + QStringLiteral(" in ") + cartella +
                 QStringLiteral(" - ") + e.testo());
        return false;
    }
}

// Returns 0 when the file is refused, and otherwise what ScaricaOrdineEsegui gave. The local copy
// lives only from the download to the reading; the server's copy is not moved until its size and
// content have been checked.
qint64 TOrdiniPortaleFTPForm::RiceviVoce(const QString& nome)
{
    QString locale = nome;
    locale.remove(QLatin1Char('&'));
    locale = QDir(QDir::fromNativeSeparators(cartellaLocale_.isEmpty() ? QDir::currentPath() : cartellaLocale_))
                 .filePath(locale);
    try {
        jov_->IdFTP1().Scarica(nome, locale);
    } catch (const ErroreTrasferimento& e) {
        // Another station moved it meanwhile, the server refused it, or it
        // grew while it came: it stays for the next reception.
        MemoELog(QStringLiteral("Errore: impossibile scaricare il file ") + nome + QStringLiteral(" - ") + e.testo());
        return 0;
    }
    // The inner block closes the file before it is removed, which Windows requires. A copy that
    // cannot be opened leaves `contenuto` empty and is stopped by the checks below.
    QByteArray contenuto;
    {
        QFile f(locale);
        if (f.open(QIODevice::ReadOnly)) contenuto = f.readAll();
    }
    QFile::remove(locale);

    // The partner may still be writing it: the size at the listing, what
    // came and the size now agree, or the file waits for the next reception.
    const qint64 elencata = dimensioni_.value(nome, -1);
    qint64 dopo = -1;
    try {
        dopo = jov_->IdFTP1().Dimensione(nome);
    } catch (const ErroreTrasferimento&) {
        // Told below as a size not known.
    }
    if (elencata < 0 || dopo < 0) {
        MemoELog(QStringLiteral("Errore: file ") + nome +
                 QStringLiteral(" non ricevuto - il server non ne indica la dimensione, quindi non si può sapere se è "
                                "completo: resta sul server"));
        return 0;
    }
    // Both comparisons are needed: a file listed at 1200 bytes, downloaded at 1500 and still 1500
    // afterwards grew after the listing, so it is left for a later one.
    if (elencata != contenuto.size() || dopo != contenuto.size()) {
        MemoELog(QStringLiteral("Errore: file %1 non ricevuto - in scrittura sul server (%2 byte all'elenco, %3 scaricati, "
                                "%4 ora): resta sul server per la prossima ricezione")
                     .arg(nome)
                     .arg(elencata)
                     .arg(contenuto.size())
                     .arg(dopo));
        return 0;
    }

    const OrdineFTP ordine = LeggiOrdineFTP(contenuto);
    if (!ordine.errore.isEmpty()) {
        // Never to the processed folder: one that may still be written
        // stays listed; another goes apart when a discard folder is set.
        QString esito = QStringLiteral("resta sul server");
        if (!ordine.incompleto && !cartellaScartati_.isEmpty() && sposta(nome, cartellaScartati_))
            esito = QStringLiteral("spostato in ") + cartellaScartati_;
        MemoELog(QStringLiteral("Errore: file ") + nome + QStringLiteral(" illeggibile - ") + ordine.errore +
                 QStringLiteral(": ") + esito);
        return 0;
    }
    qint64 risultato = 0;
    // When either check says yes no order is made, but there is no return: the file still goes on
    // to the processed folder, or it would be listed again at each reception.
    if (!InAttesaDiConferma(ordine.id, ordine.etichetta) && !Ricevuto(ordine.id, ordine.etichetta)) {
        if (marcheSpeciali_.isEmpty()) {
            risultato = ScaricaOrdineEsegui(ordine, 0);
        } else {
            risultato = ScaricaOrdineEsegui(ordine, 1);
            risultato += ScaricaOrdineEsegui(ordine, 2);
        }
    }

    TTabXForm& ctx = Ctx();
    if (!marcheSpeciali_.isEmpty()) {
        // The same text that ScaricaOrdineEsegui puts in the notes, so the two must change
        // together. The closing ">" keeps order 12 from matching order 123.
        const QString rif = QStringLiteral("<rif ord on-line: ") + ordine.id + QLatin1Char('>');
        ctx.IBTransaction1.startIfNeeded();
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT COUNT(*) FROM ORDC WHERE POSITION(:R IN NOTE) > 0"),
                          {{QStringLiteral("R"), rif}});
        st.execQuery();
        const qint64 gruppo = st.field(0).asInteger();
        st.close();
        // A file with rows in both passes can leave two orders with this reference, and then both
        // get the group note; with one, nothing is written. A NULL NOTE fails the WHERE, so there
        // is always a text to append to.
        if (gruppo > 1) {
            ambito.Esegui(QStringLiteral("UPDATE ORDC SET NOTE = NOTE || ' <ordine tipo: gruppo>' WHERE POSITION(:R IN "
                                         "NOTE) > 0"),
                          {{QStringLiteral("R"), rif}});
            ambito.Conferma();
        }
    }
    // Read as one order: processed, whether it gave an order or not.
    if (!cartellaElaborati_.isEmpty()) sposta(nome, cartellaElaborati_);
    return risultato;
}

// Pass 0 takes every row, pass 1 those of the special marks and pass 2 the rest, so passes 1 and 2
// together cover each row once. With the mark AB, a file with articles AB01 and CD02 gives AB01 to
// pass 1 and CD02 to pass 2.
qint64 TOrdiniPortaleFTPForm::ScaricaOrdineEsegui(const OrdineFTP& ordine, int passo)
{
    OrdineRicevuto o;
    o.id = ordine.id;
    o.etichetta = ordine.etichetta;
    o.magazzino = passo == 1 ? MagazzinoLinea(lineaSpeciale_) : Magazzino;
    for (const RigaOrdineFTP& r : ordine.righe) {
        const bool speciale = marcheSpeciali_.contains(r.Marca().toUpper());
        if ((passo == 1 && !speciale) || (passo == 2 && speciale)) continue;
        o.righe << RigaRicevuta{r.codiceArticolo, ArticoloOrdineFTP(r.codiceArticolo, tipoRicerca_), r.quantita};
        // Written again at each kept row, so the last one decides the customer.
        o.cliente = ClienteRicevuto{r.nome, r.indirizzo, r.cap, r.citta, r.nazione, r.telefono, r.email};
    }
    o.clienteNuovo = true;
    o.serveUnSeriale = true;
    o.lineaCliente = passo == 1 ? lineaSpeciale_ : linea_;
    if (!marcheSpeciali_.isEmpty()) o.notaAggiunta = QStringLiteral(" <rif ord on-line: ") + ordine.id + QLatin1Char('>');
    if (passo == 1 && !o.righe.isEmpty()) {
        TTabXForm& ctx = Ctx();
        ctx.IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 LINEAORIGINE FROM LINEEORDINI WHERE LINEA = :L"),
                          {{QStringLiteral("L"), lineaSpeciale_}});
        st.execQuery();
        o.lineaOrigine = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
        st.close();
        // No record, a NULL and blanks all arrive here as an empty text, and the special order is
        // then not made.
        if (o.lineaOrigine.isEmpty()) {
            MemoELog(QStringLiteral("Impossibile trovare LINEAORIGINE su tabella LINEEORDINI, controllare impostazioni "
                                    "internet"));
            return 0;
        }
        o.natura = QStringLiteral("ORDINISPECIALI");
    }
    return RiceviOrdine(o);
}

} // namespace warf
