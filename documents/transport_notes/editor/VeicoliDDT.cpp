// Vehicles and their work, lots, cost deviations, attachments and production of a note.
#include "documents/transport_notes/editor/VeicoliDDT.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/editor/ProduzioneDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/Lavorazioni.h"
#include "documents/core/lookup/PartiDDT.h"
#include "documents/core/rows/LavorazioniRighe.h"
#include "documents/core/rows/VeicoliRighe.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Adds rows to a note from a vehicle's work, a customer order or a production step, and opens the
// related dialogs for attachments, production and filters. The row commands finish their database
// reads first, close the row in progress, then repeat NuovaRiga, fill and post for each item. Each
// added row sets Stato.RigheModificate; no command here calls the save itself. Where an amount is
// imposed, contaImporto keeps the frame's running total in step. The vehicle commands use the
// controls made by creaPannelloVeicoli, which therefore has to run before them.
QString testoCampo(plat::Query& q, const char* nome)
{
    const auto& f = q.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}

QString testoValore(const plat::Value& v) { return v.isNull() ? QString() : v.asString().trimmed(); }
// NULL becomes an invalid QVariant instead of 0, so a missing price or amount can still be told
// from a real zero.
QVariant valore(const plat::Value& v) { return v.isNull() ? QVariant() : QVariant(v.asFloat()); }

void metti(plat::MemTable& t, const char* nome, const QVariant& v)
{
    // A table without this field is left alone: findField gives null and the value is dropped
    // without an error.
    if (plat::Field* f = t.findField(QString::fromLatin1(nome))) f->setValue(v);
}

// The new row's amount counted in the shown taxable total as a typed row's
// is, the amount the command wants then written over the computed one (the
// total following it).
void contaImporto(TFrameDDTTestoEdit& r, plat::MemTable& t, const QVariant& importo)
{
    plat::Field* f = t.findField(QStringLiteral("IMPORTO"));
    if (!f) return;
    r.CalcolaImportoRiga();
    // Has to be read between the calculation and the overwrite, because the difference below needs
    // the computed amount.
    const double calcolato = f->isNull() ? 0.0 : f->asFloat();
    f->setValue(importo);
    // If the row computes to 100 and the order says 80, the total already holds 100 and receives
    // -20, so the row counts for 80. A null amount counts as 0 and takes the whole 100 off again.
    r.TotaleImponibile += (importo.isNull() ? 0.0 : importo.toDouble()) - calcolato;
}

// One row of a customer order as a vehicle's note takes it.
struct TRigaOrdineVeicolo {
    QString Descrizione;
    // Variants, so that a NULL column of the order reaches the new row as no value.
    QVariant Quantita, Prezzo, Sconto, Importo, CodIva;
};

// Copies the order's rows into memory in NRIGA order, so the query is finished before the note's
// table is touched. An order without rows gives an empty vector, and the caller then adds nothing.
std::vector<TRigaOrdineVeicolo> leggiRigheOrdine(plat::Database& db, plat::Transaction& tr, qint64 id)
{
    std::vector<TRigaOrdineVeicolo> r;
    LeggiRigheLavorazioni(db, tr,
                          QStringLiteral("SELECT DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA "
                                         "FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), id}}, [&](plat::Statement& s) {
                              TRigaOrdineVeicolo x;
                              // Field numbers follow the order of the SELECT list, so a change to
                              // one needs the same change in the other. The description keeps its
                              // outer spaces, unlike the texts read through testoValore.
                              x.Descrizione = s.field(0).isNull() ? QString() : s.field(0).asString();
                              x.Quantita = valore(s.field(1));
                              x.Prezzo = valore(s.field(2));
                              x.Sconto = valore(s.field(3));
                              x.Importo = valore(s.field(4));
                              x.CodIva = s.field(5).isNull() ? QVariant() : QVariant(s.field(5).asInteger());
                              r.push_back(x);
                          });
    return r;
}

// A production work step found by its barcode.
struct TPassoLavorazione {
    QString Materiale, EstensioneMateriale, DescrizioneMateriale, UdmMateriale;
    // What is left to do on the step: a quantity of 10 with 4 already worked gives 6. NULL in
    // either column counts as 0.
    double DaLavorare = 0;
    QString Prodotto, DescrizioneProdotto, DescrizioneLavorazione;
};

// Returns an empty optional when no step has this barcode, which is how the caller knows it must
// ask again.
std::optional<TPassoLavorazione> leggiPasso(plat::Database& db, plat::Transaction& tr, const QString& barcode)
{
    std::optional<TPassoLavorazione> r;
    // The outer joins keep the step even if an article or the work description is not found; its
    // texts are then empty. Extensions are compared through COALESCE because NULL never equals
    // NULL in SQL: an article with a NULL extension still matches a step with an empty one. FIRST
    // 1 limits the result to a single row.
    LeggiRigheLavorazioni(
        db, tr,
        QStringLiteral("SELECT FIRST 1 B.ARTICOLOPRECEDENTE, B.ESTARTPREC, M.DESCRIZIONE1, M.UDM,\n"
                       "COALESCE(B.QUANTITA, 0) - COALESCE(B.QUANTITALAVORATA, 0), B.CODICEARTICOLO,\n"
                       "P.DESCRIZIONE1, L.DESCRIZIONE\n"
                       "FROM BARCODEUNICILAV B\n"
                       "LEFT JOIN ANAMAG M ON M.CODICE = B.ARTICOLOPRECEDENTE AND COALESCE(M.ESTENSIONE, '') = "
                       "COALESCE(B.ESTARTPREC, '')\n"
                       "LEFT JOIN ANAMAG P ON P.CODICE = B.CODICEARTICOLO AND COALESCE(P.ESTENSIONE, '') = "
                       "COALESCE(B.ESTENSIONECODICEARTICOLO, '')\n"
                       "LEFT JOIN LAVORAZ L ON L.CODICE = B.LAVORAZIONE\n"
                       "WHERE B.BARCODELAVORAZIONE = :BARCODE"),
        {{QStringLiteral("BARCODE"), barcode}}, [&](plat::Statement& s) {
            TPassoLavorazione p;
            p.Materiale = testoValore(s.field(0));
            p.EstensioneMateriale = testoValore(s.field(1));
            p.DescrizioneMateriale = testoValore(s.field(2));
            p.UdmMateriale = testoValore(s.field(3));
            p.DaLavorare = s.field(4).isNull() ? 0.0 : s.field(4).asFloat();
            p.Prodotto = testoValore(s.field(5));
            p.DescrizioneProdotto = testoValore(s.field(6));
            p.DescrizioneLavorazione = testoValore(s.field(7));
            r = p;
        });
    return r;
}

} // namespace

void TDDTForm::collegaVeicoli()
{
    TFrameDDTEdit1* l = FrameDDTEdit1_1;
    // Removes earlier click connections from these buttons to the form, so that one click does not
    // run two handlers. Costruito() may give null for a button not built yet, hence the test in
    // the loop.
    for (QPushButton* p : {l->ButtonProduzione, l->ButtonEmittDest.Costruito(), l->ButtonAllegati})
        if (p) disconnect(p, &QPushButton::clicked, this, nullptr);
    connect(l->ButtonProduzione, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonProduzioneClick(); }, this));
    // This button may be built later than the others, so its connection is registered as a
    // preparation step that receives the button itself.
    l->ButtonEmittDest.addPrepare([this](QPushButton& b) {
        connect(&b, &QPushButton::clicked, this, plat::guarded([this] { FrameDDTEdit1_1ButtonEmittDestClick(); }, this));
    });
    connect(l->ButtonAllegati, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonAllegatiClick(); }, this));

    // The vehicle panel comes with the rows page (creaPannelloVeicoli); the
    // rows bar's "Acq. Lavorazioni" too.
}

void TDDTForm::creaPannelloVeicoli()
{
    // Makes repeated calls harmless: the panel and its connections are created once.
    if (PanelVeicoli.Costruito()) return;
    // Made in the order the Tab key goes through them: "Ordini", then the
    // two buttons before it and the current vehicle after it.
    auto* pannello = new QWidget(this);
    pannello->setObjectName(QStringLiteral("PanelVeicoli"));
    auto* riga = new QHBoxLayout(pannello);
    riga->setContentsMargins(0, 0, 0, 0);
    auto* ordini = new QPushButton(QStringLiteral("Ordini"), pannello);
    ordini->setObjectName(QStringLiteral("ButtonOrdini"));
    // A title may have been set before the button existed; it was kept in the member and is
    // applied now.
    if (!titoloOrdiniVeicoli_.isEmpty()) ordini->setText(titoloOrdiniVeicoli_);
    riga->addWidget(ordini);
    riga->addStretch(1);
    auto* autoveicoli = new QPushButton(QStringLiteral("Autoveicoli"), pannello);
    autoveicoli->setObjectName(QStringLiteral("ButtonAutoveicoli"));
    auto* lavorazioni = new QPushButton(QStringLiteral("Lavorazioni"), pannello);
    lavorazioni->setObjectName(QStringLiteral("ButtonLavorazioni"));
    // Inserting at 0 and 1 pushes "Ordini" and the stretch to the right. The screen shows
    // Autoveicoli, Lavorazioni, Ordini, while the Tab key follows the order of creation and starts
    // from Ordini.
    riga->insertWidget(0, autoveicoli);
    riga->insertWidget(1, lavorazioni);
    const TControlliVeicolo veicolo = CostruisciControlliVeicolo(pannello, riga);
    // The panel is built even when vehicles are disabled and merely hidden, so the controls that
    // other methods use exist either way.
    if (!veicoliAbilitati_) pannello->hide();
    LayoutTestoSopra->addWidget(pannello);
    PanelVeicoli = pannello;
    ButtonAutoveicoli = autoveicoli;
    ButtonLavorazioni = lavorazioni;
    ButtonOrdiniVeicoli = ordini;
    EditVeicolo = veicolo.EditVeicolo;
    MemoDescrVeicolo = veicolo.MemoDescrVeicolo;
    connect(autoveicoli, &QPushButton::clicked, this, plat::guarded([this] { ButtonVeicoliClick(); }, this));
    connect(lavorazioni, &QPushButton::clicked, this, plat::guarded([this] { ButtonLavorazioniClick(); }, this));
    connect(ordini, &QPushButton::clicked, this, plat::guarded([this] { ButtonOrdiniVeicoliClick(); }, this));
}

// ---------------------------------------------------------------- vehicles

void TDDTForm::ButtonVeicoliClick() { ScegliVeicolo(Contesto()->NumUtente, {EditVeicolo, MemoDescrVeicolo}); }

// Adds one row for each chosen piece of work of the selected vehicle. The read-only check is
// handed to the selection as a callback, and a false result from the selection ends the command
// with the note unchanged.
void TDDTForm::ButtonLavorazioniClick()
{
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    const auto scrivibile = [this] {
        if (!TestoSolaLettura()) return true;
        Avviso(QStringLiteral("Testo in sola lettura"));
        return false;
    };
    int veicolo = 0;
    QStringList codici;
    if (!ScegliLavorazioni(this, &cellaModulo_, {EditVeicolo, MemoDescrVeicolo}, scrivibile, veicolo, codici)) return;
    TTabXForm* ctx = Contesto();
    // Everything is read before the first row is added.
    QString iva;
    // Without a customer, or when the customer has no usual VAT code, the text stays empty and is
    // passed on like that.
    if (!r->CodiceClienteDoc.isEmpty())
        LeggiRigheLavorazioni(ctx->IBDatabase1, ctx->IBTransaction1,
                              QStringLiteral("SELECT CODIVAABITUALE FROM CLIENTI WHERE CODICE = :CODICE"),
                              {{QStringLiteral("CODICE"), r->CodiceClienteDoc}},
                              [&](plat::Statement& s) { iva = testoValore(s.field(0)); });
    const std::vector<TLavorazione> voci = LeggiLavorazioni(ctx->IBDatabase1, ctx->IBTransaction1, veicolo, codici);
    plat::MemTable& t = r->TableTesto();
    chiudiRigaInCorso(t);
    for (const TLavorazione& l : voci) {
        r->NuovaRiga();
        if (!t.isEditing()) break;   // rows withheld: nothing can be added
        const TPrezzoLavorazione p = ScriviRigaLavorazione(t, l, iva);
        // Only work with a price of its own imposes an amount; for the rest the running total is
        // not adjusted here.
        if (p.ConPrezzo) contaImporto(*r, t, p.Importo);
        Stato.RigheModificate = true;
        // The row may have left editing while it was filled, so the state is tested again before
        // posting.
        if (t.isEditing()) t.post();
    }
}

// Copies the rows of a chosen customer order into the note. Only the columns read by
// leggiRigheOrdine are carried over; no article code is among them.
void TDDTForm::ButtonOrdiniVeicoliClick()
{
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    TZynRicerca ricerca;
    PreparaRicercaOrdiniVeicoli(ricerca);
    QString risposta;
    if (!EseguiRicerca(ricerca, Contesto()->NumUtente, risposta)) return;
    bool numero = false;
    // The answer is a list separated by semicolons with the order's ID first: "1234;x" gives 1234.
    // An empty or non-numeric first part fails the conversion and ends the command.
    const qint64 id = risposta.section(QLatin1Char(';'), 0, 0).trimmed().toLongLong(&numero);
    if (!numero) return;   // nothing chosen
    TTabXForm* ctx = Contesto();
    const std::vector<TRigaOrdineVeicolo> righe = leggiRigheOrdine(ctx->IBDatabase1, ctx->IBTransaction1, id);
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    plat::MemTable& t = r->TableTesto();
    chiudiRigaInCorso(t);
    for (const TRigaOrdineVeicolo& x : righe) {
        r->NuovaRiga();
        // Leaves the loop when no new row was opened; rows added before this point stay in the
        // note.
        if (!t.isEditing()) break;
        metti(t, "DESCRIZIONE", x.Descrizione);
        metti(t, "QUANTITAINCIFRE", x.Quantita);
        metti(t, "PREZZOUNITARIO", x.Prezzo);
        metti(t, "SCONTO", x.Sconto);
        metti(t, "CODIVA", x.CodIva);
        // Comes after quantity, price and discount, so that the amount computed inside is based on
        // the finished row before the order's own amount replaces it.
        contaImporto(*r, t, x.Importo);
        Stato.RigheModificate = true;
        if (t.isEditing()) t.post();
    }
}

// ---------------------------------------------------------------- processing acquisition

void TDDTForm::FrameDDTTestoButton1ButtonAcqLavorazioniClick()
{
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    TTabXForm* ctx = Contesto();
    std::optional<TPassoLavorazione> passo;
    QString barcode;
    // Asks again until a barcode is found; Cancel is the only other way out, and at that point
    // nothing has been added.
    while (!passo) {
        {
            // The inner block destroys the dialog before the search and the warning, and each new
            // attempt starts with a fresh one.
            TAcqLavorazDDTForm d(this);
            if (d.showModal() != plat::mrOk) return;
            barcode = d.EditLavorazione->text().trimmed();
        }
        passo = leggiPasso(ctx->IBDatabase1, ctx->IBTransaction1, barcode);
        if (!passo) Avviso(QStringLiteral("Attenzione: il barcode inserito non corrisponde a nessuna lavorazione"));
    }
    // The usable stock counts in whole units; anything else is none.
    int utile = 0;
    // Without a warehouse module the stock stays 0, and the material row is then written with
    // quantity 0.
    if (TDataModuleWarf* mag = ModuloDocumenti()->ModuloMagazzino) {
        QString testoUtile;
        mag->DecodificaQUtile(passo->Materiale, passo->EstensioneMateriale, testoUtile);
        // The stock arrives as text. "12" gives 12, while "12,5" or an empty text fails the
        // conversion and counts as 0.
        bool intero = false;
        utile = testoUtile.trimmed().toInt(&intero);
        if (!intero) utile = 0;
    }
    // The smaller of stock and remaining work: stock 7 with 6 to do gives 6, stock 4 with 6 to do
    // gives 4. A negative stock gives 0.
    const double quantita = utile < 0 ? 0.0 : std::min<double>(utile, passo->DaLavorare);

    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    plat::MemTable& t = r->TableTesto();
    chiudiRigaInCorso(t);
    {
        // The rows get their texts from the step, not from the article's
        // look-up as a typed code would.
        const QSignalBlocker codice(r->EditCodiceArticolo);
        const QSignalBlocker estensione(r->EditEstensione);
        // Opens, fills and posts one row. False means that no row could be opened, and the filling
        // function is then not called.
        auto riga = [&](const std::function<void()>& riempi) {
            r->NuovaRiga();
            if (!t.isEditing()) return false;
            riempi();
            Stato.RigheModificate = true;
            if (t.isEditing()) t.post();
            return true;
        };
        // Four rows in a fixed order: the material with its quantity, then the work description,
        // the product code and the product description as text rows. The && chain stops at the
        // first row that cannot be opened; those already posted remain.
        const bool scritte =
            riga([&] {
                metti(t, "CODICEARTICOLO", passo->Materiale);
                // An empty extension is written as no value instead of an empty text.
                metti(t, "ESTENSIONECODICE", passo->EstensioneMateriale.isEmpty() ? QVariant() : QVariant(passo->EstensioneMateriale));
                metti(t, "QUANTITAINCIFRE", quantita);
                metti(t, "DESCRIZIONE", passo->DescrizioneMateriale);
                metti(t, "UDM", passo->UdmMateriale);
                // Ties the row to its production step: barcode 123 is stored as
                // "<Lavorazione=123>".
                metti(t, "NOTE", QStringLiteral("<Lavorazione=") + barcode + QLatin1Char('>'));
            }) &&
            riga([&] { metti(t, "DESCRIZIONE", passo->DescrizioneLavorazione); }) &&
            riga([&] { metti(t, "DESCRIZIONE", passo->Prodotto); }) &&
            riga([&] { metti(t, "DESCRIZIONE", passo->DescrizioneProdotto); });
        if (!scritte) return;
    }
    // Placed after the block so that the two signal blockers are gone: the empty row opened here
    // for further typing reacts to a typed code as usual.
    r->NuovaRiga();
}

// ---------------------------------------------------------------- attachments

void TDDTForm::FrameDDTEdit1_1ButtonAllegatiClick()
{
    // The current note's ID is taken before the dialog opens and given to the refresh afterwards.
    // An empty list gives an empty ID.
    const QString id = ListaVuota() ? QString() : IdListaCorrente();
    // Runs the timer's work at once, so the attachments form is brought up to date before it is
    // shown.
    FrameDDTEdit1_1->TimerAllegatiTimer();
    if (FormAllegati) FormAllegati->showModal();
    AggiornaLista(id);
}

// ---------------------------------------------------------------- production

void TDDTForm::FrameDDTEdit1_1ButtonProduzioneClick()
{
    TLancioProduzione l;
    // Tells the shared launch whether the note is incoming; it is the one value set here, the form
    // itself being passed along.
    l.Valori[QStringLiteral("Carico")] = ModoCarico;
    LanciaProduzioneDocumento(*this, l);
}

// ---------------------------------------------------------------- sender and recipient filter

void TDDTForm::FrameDDTEdit1_1ButtonEmittDestClick()
{
    // The combo may not exist; the line then counts as empty and the current note's line is tried
    // next.
    QString linea = FrameDDTEdit1_1->ComboLinea ? FrameDDTEdit1_1->ComboLinea->currentText().trimmed() : QString();
    // The list may show every line: the current note then tells.
    if (linea.isEmpty() && !ListaVuota()) linea = testoCampo(QueryLista, "LINEA");
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("È necessario specificare una linea"));
        return;
    }
    TDataModuleLert* dm = ModuloDocumenti();
    TDataModuleLert* cella = dm;
    QString codice;
    // Incoming notes are filtered by recipient and outgoing ones by sender, so each branch writes
    // its own filter and leaves the other as it was.
    if (ModoCarico) {
        TRDestinatariDDTForm f(this, &cella, linea);
        // Leaving the dialog without a choice returns before the filter is written, so the earlier
        // filter and the list stay as they are.
        if (!f.exec()) return;
        codice = f.CodiceScelto();
        FrameDDTRicerche1->FiltroDestinatario = codice;
    } else {
        TREmittentiDDTForm f(this, &cella, linea);
        if (!f.exec()) return;
        codice = f.CodiceScelto();
        FrameDDTRicerche1->FiltroEmittente = codice;
    }
    // As the search page's "Attiva selezione" does, also while the page is not shown.
    AttivaSelezioneClick();
}

} // namespace warf
