/*
 * Reprints an article label from a scanned barcode and logs each label that printed. Enter in
 * EditBarcode leads through eventFilter to Ristampa, which runs ristampa under a guard and then
 * readies the field for the next scan. ristampa splits the barcode into article and size, looks
 * the article up, fills the template, prints, and only then updates the window and writes the log
 * row. The printer name is read by Inizializzazione and kept in Stampante, which every reprint
 * uses. The exported function at the end opens the window.
 */
#include "printing/labels/RistampaEticQYForm.h"

#include <cstdint>

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

// C linkage keeps the name unmangled, so the function can be looked up by its plain name; default
// visibility exports it even when the library is built with hidden symbols.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {
const QString kNessuna = QStringLiteral("Nessuna stampante etichette articoli impostata");
// Separates the lines of the messages and of the help text.
const QString kCR = QStringLiteral("\r");
const QString kModello = QStringLiteral("RistampaBarcode23.txt");

QLabel* valore(QWidget* padre, const char* nome)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}
} // namespace

// Column names and widths here must agree with the insert in ristampa, which names the same eight
// columns and takes ID from the generator declared below.
void DichiaraSchemaLogRistampeQY(Schema& s)
{
    s.addColumns(QStringLiteral("LOGRISTAMPEETICQY"),
                 {Colonna("ID", "INTEGER", true), Colonna("DATAORA", "TIMESTAMP"), Colonna("OPERATORE", "INTEGER"),
                  Colonna("BARCODE23", "VARCHAR(50)"), Colonna("ARTICOLO", "VARCHAR(30)"), Colonna("TAGLIA", "VARCHAR(3)"),
                  Colonna("EANQY", "VARCHAR(30)"), Colonna("EANPRIV", "VARCHAR(30)")});
    ChiavePrimaria(s, QStringLiteral("LOGRISTAMPEETICQY"), {QStringLiteral("ID")}, QStringLiteral("LOGRISTAMPEETICQY_PK"));
    s.generator(QStringLiteral("IDLOGRISTAMPEETICQYCOUNTER"));
}

QString TagliaEtichettaQY(const QString& taglia)
{
    // Only a zero in third place goes, and only one: "420" becomes "42" and "400" becomes "40",
    // while "40" and "42" stay as they are.
    if (taglia.size() == 3 && taglia.at(2) == QLatin1Char('0')) return taglia.left(2);
    return taglia;
}

TRistampaEticQYForm::TRistampaEticQYForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TRistampaEticQYForm"));
    setCentredOnScreen(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Scansionare un barcode:"), this));
    EditBarcode = new QLineEdit(this);
    EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    // The filter sees the keys before the line edit does, which is how Enter starts a reprint.
    EditBarcode->installEventFilter(this);
    l->addWidget(EditBarcode);
    auto* g = new QGridLayout;
    LabelCodiceArticolo = valore(this, "LabelCodiceArticolo");
    LabelTaglia = valore(this, "LabelTaglia");
    LabelEanQY = valore(this, "LabelEanQY");
    LabelEANPrivalia = valore(this, "LabelEANPrivalia");
    LabelStampante = valore(this, "LabelStampante");
    const std::pair<const char*, QLabel*> righe[] = {{"Codice Articolo:", LabelCodiceArticolo},
                                                     {"Taglia:", LabelTaglia},
                                                     {"Ean QY:", LabelEanQY},
                                                     {"EAN Privalia:", LabelEANPrivalia},
                                                     {"Stampante:", LabelStampante}};
    int r = 0;
    // The row number advances only with the second widget, so caption and value share a row.
    for (const auto& [testo, etichetta] : righe) {
        g->addWidget(new QLabel(QString::fromUtf8(testo), this), r, 0);
        g->addWidget(etichetta, r++, 1);
    }
    l->addLayout(g);
    CheckCopiaSuClipboard = new QCheckBox(QStringLiteral("Copia su clipboard l'ultimo script inviato alla stampante"), this);
    CheckCopiaSuClipboard->setObjectName(QStringLiteral("CheckCopiaSuClipboard"));
    l->addWidget(CheckCopiaSuClipboard);
    l->addWidget(new QLabel(QStringLiteral("(opzione per gli addetti alle personalizzazioni)"), this));
    auto* b = new QHBoxLayout;
    ButtonHelp = new QPushButton(QStringLiteral("?"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    b->addWidget(ButtonHelp);
    b->addStretch();
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // Has to follow the creation of the labels, since it writes to LabelStampante.
    Inizializzazione();
    resize(520, 300);
}

// The unchecked cast holds because ApriRistampaEticQYFormX creates a TDataModuleWarf for this
// window; opening it with another data module would break it.
TDataModuleWarf* TRistampaEticQYForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TRistampaEticQYForm::Inizializzazione()
{
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    ImpostaTitolo(QStringLiteral("Ristampa etichette QY"));
    // A failed read counts as no printer: the window still opens, shows the red notice, and
    // ristampa refuses each scan.
    try {
        Stampante = DM()->ValoreTabX(QStringLiteral("StampanteEtichetteArt"), true).trimmed();
    } catch (const std::exception&) {
        Stampante.clear();
    }
    LabelStampante->setText(Stampante.isEmpty() ? kNessuna : Stampante);
    LabelStampante->setStyleSheet(Stampante.isEmpty() ? QStringLiteral("color: red;") : QString());
}

bool TRistampaEticQYForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditBarcode && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Ristampa();
            // Returning true ends the handling of the key here, so neither the line edit nor its
            // parents act on it as well.
            return true;
        }
    }
    return TFinestraModulo::eventFilter(o, e);
}

void TRistampaEticQYForm::Ristampa()
{
    // The text is copied before the work starts, and the field is cleared and focused whichever
    // way ristampa returns, so the next scan does not append to the last one.
    const QString barcode = EditBarcode->text();
    plat::runGuarded([&] { ristampa(barcode); }, this);
    EditBarcode->clear();
    EditBarcode->setFocus();
}

void TRistampaEticQYForm::ristampa(const QString& barcode)
{
    if (Stampante.isEmpty()) {
        Errore(kNessuna, TInvio::Ignorato);
        return;
    }
    TTabXForm* ctx = Contesto();
    // The article code is the first 12 characters; the size is decoded from the whole barcode
    // below. The whole barcode is what the label and the log receive.
    const QString codice = barcode.left(12);
    QString taglia;
    {
        // A temporary data module on the same context slot, needed for the decoding alone; the
        // block destroys it before the article is read.
        TDataModuleLert lert(DM()->SlotContesto);
        lert.DecodificaEstensioneCodiceArticoloKELV(barcode, taglia);
    }
    QString eanQY, descrizione, modello, variante, eanPrivalia;
    bool trovato = false;
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // In SQL a null equals nothing, so without COALESCE an article with a null ESTENSIONE
        // could never match. CLASSIFICAZIONE3 and CLASSIFICAZIONE4 become the <MODELLO> and
        // <VARIANTE> of the label, and INFO1 the EAN that the label requires.
        st.setSql(QStringLiteral("SELECT CODICE2, DESCRIZIONE1, CLASSIFICAZIONE3, CLASSIFICAZIONE4, INFO1 FROM ANAMAG "
                                 "WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.setParam(QStringLiteral("ESTENSIONE"), taglia);
        st.execQuery();
        if (!st.eof()) {
            // A separate flag, because a row that exists may still have every one of these columns
            // null.
            trovato = true;
            auto t = [&](int i) { return st.field(i).isNull() ? QString() : st.field(i).asString(); };
            eanQY = t(0);
            descrizione = t(1);
            modello = t(2);
            variante = t(3);
            eanPrivalia = t(4);
        }
        // Everything needed is in locals by now, so the read transaction ends before any message
        // or printing.
        st.close();
        tr.rollback();
    }
    const QString nome = QStringLiteral("Articolo \"%1\" con taglia \"%2\" ").arg(codice, taglia);
    if (!trovato) {
        Avviso(nome + QStringLiteral("non trovato"), TInvio::Ignorato);
        return;
    }
    // Without this EAN nothing is printed or logged. CODICE2 may be missing: it does not go on the
    // label, only to the window and the log.
    if (eanPrivalia.trimmed().isEmpty()) {
        Avviso(nome + QStringLiteral("senza EAN Privalia"), TInvio::Ignorato);
        return;
    }
    const QString percorso = PercorsoModelloEtichettaIn(ctx->GetV(QStringLiteral("BinDir")), kModello);
    QString testo;
    // Turns true only when the job was sent; a missing template or an unsuitable printer leaves it
    // false, and the code after the clipboard step depends on it.
    bool stampato = false;
    if (!QFile::exists(percorso)) {
        Errore(QStringLiteral("File report") + kCR + QLatin1Char('"') + percorso + QLatin1Char('"') + kCR +
               QStringLiteral("non trovato"), TInvio::Ignorato);
    } else if (!StampantePassthrough(Stampante)) {
        Errore(QStringLiteral("La stampante selezionata") + kCR + Stampante + kCR +
               QStringLiteral("non supporta i comandi Escape"), TInvio::Ignorato);
    } else {
        // The job goes to the label printer by name: the default printer of
        // the user's other programs is left alone.
        TStampaTermica t;
        t.Stampante = Stampante;
        t.CaricaModello(percorso, true);
        t.Sostituisci(QStringLiteral("<BARCODE23>"), barcode);
        t.Sostituisci(QStringLiteral("<MODELLO>"), modello);
        t.Sostituisci(QStringLiteral("<VARIANTE>"), variante);
        // Only the label gets the shortened size: for "420" it prints "42", while the window and
        // the log keep "420".
        t.Sostituisci(QStringLiteral("<TAGLIA>"), TagliaEtichettaQY(taglia));
        t.Sostituisci(QStringLiteral("<DESCRIZIONE>"), descrizione);
        t.Sostituisci(QStringLiteral("<CODICEEANPRIVALIA>"), eanPrivalia);
        // Kept outside the block so that the filled script can still be copied to the clipboard,
        // even when the job then fails.
        testo = t.Testo;
        QString errore;
        stampato = t.Stampa(errore);
        if (!stampato) Errore(QStringLiteral("Errore durante la stampa dell'etichetta:") + kCR + errore, TInvio::Ignorato);
    }
    if (CheckCopiaSuClipboard->isChecked())
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(testo);
    // A label that did not print is not logged.
    if (!stampato) return;
    // The window shows the last label printed; a scan that fails leaves the previous values in
    // place.
    LabelCodiceArticolo->setText(codice);
    LabelTaglia->setText(taglia);
    LabelEanQY->setText(eanQY);
    LabelEANPrivalia->setText(eanPrivalia);
    // The label is already out at this point, so a failure here is reported as a logging error and
    // does not undo the print.
    try {
        TAmbitoScrittura scrittura(ctx->IBDatabase1, ctx->IBTransaction1);
        plat::Statement gen(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // RDB$DATABASE has exactly one row, so the query yields one new number. Generators stand
        // outside transactions: if the insert fails, the number is lost and the IDs have a gap,
        // which does no harm to the key.
        gen.setSql(QStringLiteral("SELECT GEN_ID(IDLOGRISTAMPEETICQYCOUNTER, 1) FROM RDB$DATABASE"));
        gen.execQuery();
        const qint64 id = gen.field(0).asInt64();
        gen.close();
        const ParametriSql valori{{QStringLiteral("ID"), id},
                                  {QStringLiteral("DATAORA"), QDateTime::currentDateTime()},
                                  {QStringLiteral("OPERATORE"), ctx->NumUtente},
                                  {QStringLiteral("BARCODE23"), barcode},
                                  {QStringLiteral("ARTICOLO"), codice},
                                  {QStringLiteral("TAGLIA"), taglia},
                                  {QStringLiteral("EANQY"), eanQY.isEmpty() ? QVariant() : QVariant(eanQY)},
                                  {QStringLiteral("EANPRIV"), eanPrivalia}};
        QStringList colonne;
        // The column list is taken from the values themselves, so names and parameters cannot
        // drift apart when a column is added.
        for (const auto& v : valori) colonne << v.first;
        scrittura.Esegui(TestoInserimento(QStringLiteral("LOGRISTAMPEETICQY"), colonne), valori);
        // Must come last: an exception in any step above leaves the block before the confirmation.
        scrittura.Conferma();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la storicizzazione:") + kCR + QString::fromUtf8(e.what()), TInvio::Ignorato);
    }
}

// Repeats by hand the placeholders replaced in ristampa and the name in kModello, so changes there
// belong here too. The asterisk beside <TAGLIA> points to the note on the last line, the rule of
// TagliaEtichettaQY.
QString TRistampaEticQYForm::TestoAiuto()
{
    return QStringList{QStringLiteral("Nome report: \"RistampaBarcode23.txt\""),
                       QString(),
                       QStringLiteral("Elenco variabili riconosciute:"),
                       QStringLiteral("- <BARCODE23>"),
                       QStringLiteral("- <MODELLO>"),
                       QStringLiteral("- <VARIANTE>"),
                       QStringLiteral("- <TAGLIA> *"),
                       QStringLiteral("- <DESCRIZIONE>"),
                       QStringLiteral("- <CODICEEANPRIVALIA>"),
                       QString(),
                       QStringLiteral("NOTA: su taglia viene rimosso lo zero finale quando presente.")}
        .join(kCR);
}

void TRistampaEticQYForm::ButtonHelpClick() { Informazione(TestoAiuto()); }

// Describes the opening through two factories, one for the data module and one for the window that
// works on its slot. BinDir is requested because ristampa builds the template path from it.
int ApriRistampaEticQYFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TRistampaEticQYForm(slot); };
    a.parametri = {ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

// Plain C entry point with fixed-width integers, so callers need no C++ types; it only forwards to
// the function in the namespace and returns its result.
ESPORTA int32_t ShowRistampaEticQYFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriRistampaEticQYFormX(utente, idFinestra);
}
