// The quick rows page of a note and the barcode import into it: every
// barcode (or serial of a checked serial file) becomes a row of quantity 1
// written straight into the note's rows table, recognised, linked to its
// article and priced as a typed row. An import is all or nothing: the rows
// and the note's new TOTALEIMPONIBILE are committed together, any stop
// rolls back what was written. The note's lock is dropped while the import
// runs and taken again at the end.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/BarcodeRighe.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/AgganciaArticoloDDT.h"
#include "documents/transport_notes/rows/FrameDDTTestoRapido.h"
#include "documents/transport_notes/rows/InserisciRigheDDT.h"
#include "documents/transport_notes/rows/RiconosciBarcodeDDT.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kModelloImport = QStringLiteral("KELV2012");

// One line of the import: the barcode (or serial) and, from a serial file,
// its carton.
struct VoceImport {
    QString Seriale, CodiceCartone, SerialeCartone;
};

QString testoDi(const std::exception& e)
{
    if (const auto* a = dynamic_cast<const EAvviso*>(&e)) return a->text();
    if (const auto* d = dynamic_cast<const EDDT_Errore*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The progress window of the import: no bar, no cancel, "Acquisizione".
void preparaAvanzamento(TInfoElabForm& f)
{
    f.BarraProgresso->hide();
    f.ButtonAnnulla->hide();
    f.Label2->setText(QStringLiteral("Acquisizione"));
    f.Label2->setAlignment(Qt::AlignCenter);
}

// The counterparty of the note: "F" for a supplier-kind type, else "C",
// and its habitual VAT code (0 when none).
struct Controparte {
    QString Tipo = QStringLiteral("C");
    int CodIvaAbituale = 0;
};

Controparte leggiControparte(TTabXForm* ctx, bool modoCarico, const QString& id)
{
    Controparte c;
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ctx->IBTransaction1.startIfNeeded();
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT * FROM ") + (modoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT")) +
                          QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    q.open();
    if (q.isEmpty()) return c;
    auto campo = [&](const char* nome) {
        plat::Field* f = q.findField(QString::fromLatin1(nome));
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    };
    const QString tipoDoc = campo("TIPODOCUMENTO"), cliente = campo("CODICECLIENTE"),
                  fornitore = campo("CODICEFORNITORE");
    q.close();
    ImpostaIstruzione(q, QStringLiteral("SELECT COLLEGATOACLIOFOR FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"),
                      {{QStringLiteral("TIPO"), tipoDoc}});
    q.open();
    if (!q.isEmpty() && !q.field(0)->isNull() && q.field(0)->asString().trimmed() == QLatin1String("F"))
        c.Tipo = QStringLiteral("F");
    q.close();
    const bool f = c.Tipo == QLatin1String("F");
    ImpostaIstruzione(q,
                      f ? QStringLiteral("SELECT CODIVAABITUALE FROM FORNITO WHERE CODICE = :CODICE")
                        : QStringLiteral("SELECT CODIVAABITUALE FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), f ? fornitore : cliente}});
    q.open();
    if (!q.isEmpty() && !q.field(0)->isNull()) c.CodIvaAbituale = q.field(0)->asString().trimmed().toInt();
    q.close();
    return c;
}

// The lines of a barcode file: the first ";" field of each, empty ones
// skipped. False when the file cannot be read.
bool leggiFileBarcode(const QString& percorso, std::vector<VoceImport>& voci)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (!file.atEnd()) {
        const QString riga = QString::fromLocal8Bit(file.readLine());
        const QString barcode = riga.section(QLatin1Char(';'), 0, 0).trimmed();
        if (!barcode.isEmpty()) voci.push_back({barcode, QString(), QString()});
    }
    return true;
}

} // namespace

void TDDTForm::collegaTestoRapido()
{
    if (!PaginaNotebook(PaginaTestoRapido)) return;
    // The page is made when first needed.
    CostruzioneDifferita(PaginaTestoRapido, [this] { creaTestoRapido(); });
    FrameDDTTestoRapido1.Differisci([this] { CostruisciPagina(PaginaTestoRapido); });
    // The page shown (made by then): its buttons on, the note's rows read;
    // any other page switches the buttons off.
    connect(NoteBook, &QStackedWidget::currentChanged, this, [this](int p) { plat::runGuarded([this, p] {
        if (p != PaginaTestoRapido) {
            if (TFrameDDTTestoRapido* f = FrameDDTTestoRapido1.Costruito()) f->AbilitaControlli(false);
            return;
        }
        TFrameDDTTestoRapido* f = FrameDDTTestoRapido1;
        f->ControlliSolaLettura(!TestoSolaLettura(), MotivoSolaLettura());
        f->AbilitaControlli(true);
        try {
            f->CaricaTestoRapido(IdDDTCorrente);
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testoDi(e)));
        }
    }, this); });
}

void TDDTForm::creaTestoRapido()
{
    TDataModuleLert* dm = ModuloDocumenti();
    QWidget* pagina = PaginaNotebook(PaginaTestoRapido);
    // Read before it is placed: a build that fails leaves nothing behind.
    auto nuova = std::make_unique<TFrameDDTTestoRapido>(pagina);
    TFrameDDTTestoRapido* f = nuova.get();
    f->SlotContesto = dm->SlotContesto;
    f->ModuloDocumenti = dm;
    f->ModoCarico = ModoCarico;
    f->Inizializza();
    FrameDDTTestoRapido1 = nuova.release();
    if (!pagina->layout()) new QVBoxLayout(pagina);
    pagina->layout()->addWidget(f);
    connect(f->ButtonImport, &QPushButton::clicked, this, plat::guarded([this] { FrameDDTTestoRapido1ButtonImportClick(); }, this));
    connect(f->ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { FrameDDTTestoRapido1ButtonChiudiClick(); }, this));
    f->AbilitaControlli(false);
}

void TDDTForm::FrameDDTTestoRapido1ButtonImportClick()
{
    TDataModuleLert* dm = ModuloDocumenti();
    if (dm->ModelloPersonalizzazioni.trimmed() != kModelloImport) {
        Avviso(QStringLiteral("Funzionalità implementata solo per il modello personalizzazione ") +
               virgolette(kModelloImport));
        return;
    }
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Il documento è in sola lettura: import non consentito") +
               (MotivoSolaLettura().isEmpty() ? QString() : QStringLiteral(" (") + MotivoSolaLettura() + QLatin1Char(')')));
        return;
    }
    const QString percorso = ChiediFileBarcode(this, ScegliFileTestoRapido);
    if (percorso.isEmpty()) return;
    if (!ModoCarico) {
        ImportaBarcodeDaFile(percorso);
        return;
    }
    const QString v = dm->ValoreTabX(QStringLiteral("TipoAcqFileSerDDTCar"), false).trimmed();
    const int tipo = v.isEmpty() ? 0 : v.toInt();
    if (tipo == 0)
        ImportaBarcodeDaFile(percorso);
    else if (tipo == 1)
        ImportaSerialiBoxDaFile(percorso);
}

void TDDTForm::FrameDDTTestoRapido1ButtonChiudiClick()
{
    const QString id = IdDDTCorrente;
    FrameDDTTestoRapido1->QueryTesto.close();
    // Leaving the rows drops the note's lock, as closing the row editor does.
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    MostraPagina(PaginaLista);
    AggiornaLista(id);
}

namespace {

// The rows of one import written on the main transaction, then the total;
// true when committed. Every stop is told to the user.
bool importaVoci(TDDTForm& f, TInfoElabForm& avanzamento, const std::vector<VoceImport>& voci)
{
    TDataModuleLert& dm = *f.ModuloDocumenti();
    TTabXForm* ctx = f.Contesto();
    const QString id = f.IdDDTCorrente;
    bool registrato = false;
    auto fine = [&] {
        // A stopped import leaves no row and the total as it was.
        if (!registrato && ctx->IBTransaction1.inTransaction()) try {
                ctx->IBTransaction1.rollbackRetaining();
            } catch (const std::exception&) {
            }
        avanzamento.hide();
    };
    try {
        TDDT_RiconosciBarcode riconosci(dm);
        TDDT_AgganciaArticolo aggancia(dm);
        TDDT_CalcolaPrezzo prezzo(f.ModoCarico, id, dm);
        TDDT_InserisciRighe scrittore(f.ModoCarico, id, dm);
        const Controparte cliFor = leggiControparte(ctx, f.ModoCarico, id);
        const bool fornitore = cliFor.Tipo == QLatin1String("F");
        f.Transazione2.restart();

        std::map<QString, TArticolo> articoli;
        for (const VoceImport& v : voci) {
            try {
                riconosci.RiconosciBarcode(v.Seriale);
            } catch (const std::exception& e) {
                fine();
                Errore(QStringLiteral("Errore nell'import barcode ") + virgolette(v.Seriale) + QStringLiteral(":\n") +
                       testoDi(e) + QStringLiteral("\nElaborazione interrotta"));
                return false;
            }
            const QString codice = riconosci.CodiceRiconosciuto, estensione = riconosci.EstensioneRiconosciuta;
            // An article is read once per import: a file holds many serials
            // of the same few articles.
            const QString chiave = codice + QChar(0x1f) + estensione;
            auto letto = articoli.find(chiave);
            if (letto == articoli.end() && aggancia.AgganciaCodice(codice, estensione))
                letto = articoli.emplace(chiave, aggancia.Articolo).first;
            if (letto == articoli.end()) {
                fine();
                Errore(QStringLiteral("Barcode ") + virgolette(v.Seriale) + QStringLiteral(" (art. ") +
                       virgolette(codice) + QStringLiteral(", est. ") + virgolette(estensione) +
                       QStringLiteral(") non riconosciuto"));
                return false;
            }
            try {
                TArticolo a = letto->second;
                RigaRapidaDDT r;
                AzzeraRigaRapida(r);
                r.CodiceArticolo = codice.left(30);
                r.Estensione = estensione.left(3);
                r.Descrizione = a.Descrizione1.left(50);
                r.Udm = a.Udm.left(4);
                r.Quantita = 1;
                if (fornitore) {
                    r.PrezzoUnitario = a.PrezzoAcquistoNetto;
                } else {
                    prezzo.CalcolaPrezzoArticolo(a);
                    r.PrezzoUnitario = a.PrezzoVendita;
                    r.Sconto1 = a.Sconto1;
                    r.Sconto2 = a.Sconto2;
                    r.Sconto3 = a.Sconto3;
                    if (prezzo.FasceAbilitate && a.Provvigione > 0.01) r.PercProvvigione = a.Provvigione;
                }
                r.Importo = double(f.ModoCarico
                                       ? dm.ImportoRigaDDTCar(r.PrezzoUnitario, 1, r.Sconto1, r.Sconto2, r.Sconto3)
                                       : dm.ImportoRigaDDT(r.PrezzoUnitario, 1, r.Sconto1, r.Sconto2, r.Sconto3));
                r.CodIva = cliFor.CodIvaAbituale != 0 ? cliFor.CodIvaAbituale : a.CodIva;
                r.Seriale = v.Seriale.left(40);
                r.CodiceCartone = v.CodiceCartone.left(30);
                r.SerialeCartone = v.SerialeCartone.left(30);
                scrittore.InserisciRiga(r);
            } catch (const std::exception& e) {
                fine();
                Errore(QStringLiteral("Errore interno durante l'import:\r") + testoDi(e));
                return false;
            }
        }

        try {
            plat::Query totale(&ctx->IBDatabase1, &ctx->IBTransaction1);
            const QString testata = f.ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
            const QString righe = f.ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
            ImpostaIstruzione(totale,
                              QStringLiteral("UPDATE ") + testata +
                                  QStringLiteral(" SET TOTALEIMPONIBILE = (SELECT COALESCE(SUM(IMPORTO), 0) FROM ") + righe +
                                  QStringLiteral(" WHERE CODICEDOCUMENTO = :ID) WHERE ID = :ID"),
                              {{QStringLiteral("ID"), id.toLongLong()}});
            ctx->IBTransaction1.startIfNeeded();
            totale.execSQL();
            ctx->IBTransaction1.commitRetaining();
            registrato = true;
        } catch (const std::exception& e) {
            fine();
            Errore(QStringLiteral("Errore interno durante l'aggiornamento del totale documento:\r") + testoDi(e));
            return false;
        }
        fine();
        try {
            f.FrameDDTTestoRapido1->CaricaTestoRapidoSuRiga(id, QString::number(scrittore.NumeroUltimaRiga));
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testoDi(e)));
        }
        return true;
    } catch (const std::exception& e) {
        fine();
        Errore(QStringLiteral("Errore interno durante l'import:\r") + testoDi(e));
        return false;
    }
}

} // namespace

bool TDDTForm::ImportaBarcodeDaFile(const QString& percorso)
{
    std::vector<VoceImport> voci;
    if (!leggiFileBarcode(percorso, voci)) {
        Errore(QStringLiteral("Impossibile leggere il file ") + virgolette(percorso) +
               QStringLiteral(": verificare che esista e sia accessibile"));
        return false;
    }
    TInfoElabForm avanzamento(this);
    preparaAvanzamento(avanzamento);
    avanzamento.show();
    TInfoElabForm::ElaboraEventi();
    const bool ok = importaVoci(*this, avanzamento, voci);
    // The lock taken again; another user's meanwhile turns the rows
    // read-only naming the holder.
    Riblocca();
    FrameDDTTestoRapido1->ControlliSolaLettura(!TestoSolaLettura(), MotivoSolaLettura());
    return ok;
}

bool TDDTForm::ImportaSerialiBoxDaFile(const QString& percorso)
{
    TInfoElabForm avanzamento(this);
    preparaAvanzamento(avanzamento);
    avanzamento.show();
    TInfoElabForm::ElaboraEventi();
    std::vector<TUnitaFileSeriali> unita;
    if (!LeggiFileSerialiBox(percorso, avanzamento, unita)) return false;
    std::vector<VoceImport> voci;
    for (const TUnitaFileSeriali& u : unita) voci.push_back({u.Seriale, u.CodiceCartone, u.SerialeCartone});
    avanzamento.show();
    TInfoElabForm::ElaboraEventi();
    const bool ok = importaVoci(*this, avanzamento, voci);
    Riblocca();
    FrameDDTTestoRapido1->ControlliSolaLettura(!TestoSolaLettura(), MotivoSolaLettura());
    return ok;
}

} // namespace warf
