/*
 * Turns a semicolon-separated order file into a coloured preview and hands the importable rows
 * back to the caller. LeggiFileOrdineQUDO splits the bytes into lines and marks the malformed
 * ones; AnteprimaOrdineQUDO merges the good ones by product and gives each row a state, asking
 * about articles through the callbacks of TRegistroQUDO, so neither runs a query itself.
 * CaricaAnteprima supplies the queries and fills anteprima_, which the grid, the wizard button,
 * the confirmation and the result all read. The opener then returns the product and quantity of
 * the green rows in the request.
 */
#include "channels/orders/ImportOrdCQUDO.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FileRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/TestoFTE.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A line as text: UTF-8, or Windows-1252 when it is not valid UTF-8.
QString testoRiga(const QByteArray& byte)
{
    // A new decoder for each call makes the choice of encoding line by line: one line in
    // Windows-1252 does not change how the others are read.
    QStringDecoder utf8(QStringConverter::Utf8);
    QString t = utf8(byte);
    return utf8.hasError() ? TestoDaWindows1252(byte) : t;
}

// A whole number as written: an optional sign and digits, nothing else,
// within the range of the preview's quantity.
bool intero(const QString& t, qint64& v)
{
    // Skips the sign, so that an empty text or a sign alone is refused by the next test.
    int i = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (i >= t.size()) return false;
    // Checked by hand because toLongLong alone would accept blanks around the number.
    for (int k = i; k < t.size(); ++k)
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9')) return false;
    // Still needed after the digit check, for numbers too long for 64 bits; 2147483647 passes the
    // range test and 2147483648 does not.
    bool ok = false;
    v = t.toLongLong(&ok);
    return ok && v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

QString tronca(const QString& t, int n) { return t.left(n); }

QColor colore(TStatoQUDO s)
{
    // Used for both the grid rows and the legend, so the two cannot differ.
    return s == TStatoQUDO::Importabile ? QColor(Qt::green) : s == TStatoQUDO::DaCreare ? QColor(Qt::yellow) : QColor(Qt::red);
}

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

} // namespace

// Gives one entry for each line read, good or bad, in file order. A bad line is not dropped here
// but carries the reason in Errore, which the preview turns into a message; an empty Errore marks
// a usable line.
std::vector<TLineaOrdineQUDO> LeggiFileOrdineQUDO(const QByteArray& contenuto, bool saltaPrimaRiga)
{
    // A file ending in a line feed yields an empty last piece, and an empty file yields one empty
    // piece: both are removed below. Empty lines elsewhere stay and are reported.
    QList<QByteArray> linee = contenuto.split('\n');
    // The end of the last line is not a line of its own.
    if (!linee.isEmpty() && linee.last().isEmpty()) linee.removeLast();
    std::vector<TLineaOrdineQUDO> out;
    for (int i = saltaPrimaRiga ? 1 : 0; i < linee.size(); ++i) {
        QByteArray b = linee[i];
        // Splitting at the line feed leaves the carriage return of a CR LF file on the line; it
        // has to go before the split into fields, or it would end up in the last one and a blank
        // line would not count as empty.
        if (b.endsWith('\r')) b.chop(1);
        TLineaOrdineQUDO l;
        // The position in the file counted from 1, with a skipped heading included: the first data
        // line under a heading is number 2, as a text editor shows it.
        l.Riga = i + 1;
        const QStringList campi = testoRiga(b).split(QLatin1Char(';'));
        // Fields are counted from 1, and one beyond the end of a short line reads as empty, so a
        // line cut off early gets the same message as one with the field left blank.
        auto campo = [&](int n) { return n <= campi.size() ? campi[n - 1] : QString(); };
        l.Componente = campo(5);
        l.Descrizione = campo(6);
        l.UDM = campo(7);
        const QString qta = campo(8);
        l.Prodotto = campo(9);
        l.Note = campo(10);
        // Only the first failing test is reported, in this order. The number test comes after the
        // empty one so that a missing quantity and an invalid one get different messages; intero
        // also fills Qta when it succeeds.
        if (b.isEmpty())
            l.Errore = QStringLiteral("vuota");
        else if (l.Componente.isEmpty())
            l.Errore = QStringLiteral("sprovvista di codice componente");
        else if (l.Descrizione.isEmpty())
            l.Errore = QStringLiteral("sprovvista di descrizione articolo");
        else if (l.UDM.isEmpty())
            l.Errore = QStringLiteral("sprovvista di UDM articolo");
        else if (qta.isEmpty())
            l.Errore = QString::fromUtf8("sprovvista di quantità articolo");
        else if (!intero(qta, l.Qta))
            l.Errore = QString::fromUtf8("la quantità articolo non era valida (") + virgolette(qta) + QLatin1Char(')');
        else if (l.Prodotto.isEmpty())
            l.Errore = QStringLiteral("sprovvista di codice prodotto");
        out.push_back(l);
    }
    return out;
}

// Appends to `a` instead of returning a new preview, so that when a callback throws, the rows and
// messages gathered up to that line are still there for the caller to show.
void AnteprimaOrdineQUDO(const std::vector<TLineaOrdineQUDO>& linee, const TRegistroQUDO& registro, TAnteprimaQUDO& a)
{
    for (const TLineaOrdineQUDO& l : linee) {
        const QString n = QString::number(l.Riga);
        if (!l.Errore.isEmpty()) {
            a.Riepilogo << QStringLiteral("Riga ") + n + QString::fromUtf8(" saltata perché ") + l.Errore;
            continue;
        }
        const QString prodotto = tronca(l.Prodotto, 20);
        // The shortened code is compared because that is what the rows already hold; a full code
        // of more than 20 characters would never match.
        auto gia = std::find_if(a.Righe.begin(), a.Righe.end(), [&](const TRigaAnteprimaQUDO& r) { return r.Prodotto == prodotto; });
        if (gia != a.Righe.end()) {
            gia->Qta += l.Qta;
            continue;
        }
        // An article that exists with an empty description still yields a value, so the tests
        // below depend on its presence and not on its text.
        const std::optional<QString> componente = registro.Articolo(l.Componente);
        const std::optional<QString> nome = registro.Articolo(l.Prodotto);
        TRigaAnteprimaQUDO r{l.Riga, tronca(l.Componente, 20), tronca(l.Descrizione, 50), tronca(l.UDM, 2), l.Qta, prodotto,
                             tronca(nome.value_or(QString()), 50), tronca(l.Note, 64), TStatoQUDO::Importabile};
        const QString c = virgolette(l.Componente), p = virgolette(l.Prodotto);
        // The bill of materials is asked only when both articles exist. A missing article makes
        // the row DaCreare, which the wizard accepts, while a missing link between two existing
        // articles makes it Scartata, which it does not.
        if (componente && nome) {
            if (!registro.InDistinta(l.Prodotto, l.Componente)) {
                r.S = TStatoQUDO::Scartata;
                a.Riepilogo << QStringLiteral("Riga ") + n + QStringLiteral(": il componente ") + c +
                                   QStringLiteral(" non compare nella distinta del prodotto ") + p;
            }
        } else {
            r.S = TStatoQUDO::DaCreare;
            a.Riepilogo << QStringLiteral("Riga ") + n +
                               (!componente && !nome ? QStringLiteral(": componente ") + c + QStringLiteral(" e prodotto ") + p
                                : !nome              ? QStringLiteral(": prodotto ") + p
                                                     : QStringLiteral(": componente ") + c) +
                               QStringLiteral(" da creare");
        }
        a.Righe.push_back(r);
    }
}

// ---------------------------------------------------------------- the window

TImportOrdCQUDOForm::TImportOrdCQUDOForm(QWidget* owner, TDataModuleLert* dm) : QDialog(owner), dm_(dm)
{
    // The icon is optional: without the file the window keeps the default one.
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));
    setWindowTitle(QStringLiteral("Anteprima importazione"));
    auto* tutto = new QVBoxLayout(this);
    auto* file = new QHBoxLayout;
    ButtonFile = new QPushButton(QStringLiteral("&File"));
    EditFile = new QLineEdit;
    EditFile->setReadOnly(true);
    CheckSaltaPrimaRiga = new QCheckBox(QStringLiteral("Salta prima riga"));
    // The box has no handler connected below: its state is read at each load, so changing it has
    // no effect on a preview already shown.
    CheckSaltaPrimaRiga->setChecked(true);
    ButtonWizard = new QPushButton(QStringLiteral("&Wizard"));
    file->addWidget(ButtonFile);
    file->addWidget(EditFile, 1);
    file->addWidget(CheckSaltaPrimaRiga);
    file->addWidget(ButtonWizard);
    // The widgets above were created without a parent; joining their layout to the window's one
    // gives them to the window, which then deletes them.
    tutto->addLayout(file);
    GridAnteprima = new QTableWidget(0, 8);
    GridAnteprima->setHorizontalHeaderLabels({QStringLiteral("Riga"), QStringLiteral("Componente"), QStringLiteral("Descrizione"),
                                              QStringLiteral("UDM"), QStringLiteral("Qta"), QStringLiteral("Prodotto"),
                                              QStringLiteral("Nome"), QStringLiteral("Note")});
    GridAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAnteprima->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAnteprima->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAnteprima->verticalHeader()->hide();
    // Column 3, the unit, is left at the default width.
    for (const auto& [c, w] : {std::pair{0, 35}, {1, 105}, {2, 345}, {4, 55}, {5, 105}, {6, 345}, {7, 345}})
        GridAnteprima->setColumnWidth(c, w);
    tutto->addWidget(GridAnteprima, 1);
    auto* legenda = new QHBoxLayout;
    for (TStatoQUDO s : {TStatoQUDO::Importabile, TStatoQUDO::DaCreare, TStatoQUDO::Scartata}) {
        auto* quadro = new QLabel;
        quadro->setFixedSize(16, 16);
        quadro->setAutoFillBackground(true);
        QPalette p = quadro->palette();
        p.setColor(QPalette::Window, colore(s));
        quadro->setPalette(p);
        legenda->addWidget(quadro);
        legenda->addWidget(new QLabel(s == TStatoQUDO::Importabile ? QStringLiteral(": Riga importabile")
                                      : s == TStatoQUDO::DaCreare  ? QStringLiteral(": Anagrafica da aggiornare")
                                                                   : QStringLiteral(": Riga scartata")));
    }
    legenda->addStretch();
    tutto->addLayout(legenda);
    tutto->addWidget(new QLabel(QStringLiteral("Riepilogo:")));
    MemoRiepilogo = new QPlainTextEdit;
    MemoRiepilogo->setReadOnly(true);
    MemoRiepilogo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRiepilogo->setMaximumHeight(120);
    tutto->addWidget(MemoRiepilogo);
    auto* bottoni = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("Importa"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Annulla"));
    bottoni->addStretch();
    bottoni->addWidget(ButtonOk);
    bottoni->addWidget(ButtonCancel);
    tutto->addLayout(bottoni);
    connect(ButtonFile, &QPushButton::clicked, this, &TImportOrdCQUDOForm::ButtonFileClick);
    connect(ButtonWizard, &QPushButton::clicked, this, &TImportOrdCQUDOForm::ButtonWizardClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TImportOrdCQUDOForm::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 600);
}

void TImportOrdCQUDOForm::ButtonFileClick()
{
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Apri"), EditFile->text());
    // Cancelling the choice leaves the current file name and preview as they were.
    if (f.isEmpty()) return;
    EditFile->setText(f);
    CaricaAnteprima();
}

// Reads the file named in EditFile again from the start and replaces the whole preview. It runs
// after a file is chosen and after the wizard has confirmed, when articles missing before may have
// been created.
void TImportOrdCQUDOForm::CaricaAnteprima()
{
    anteprima_.clear();
    MemoRiepilogo->clear();
    // Set before the file is opened, so after a failed read the wizard button says that there are
    // no rows instead of asking for a file.
    caricata_ = true;
    QFile file(EditFile->text());
    if (!file.open(QIODevice::ReadOnly)) {
        // The preview was emptied above, so this clears the rows of the previous file from the
        // grid before the message appears.
        mostra();
        Errore(QStringLiteral("Impossibile leggere il file ") + EditFile->text() + QStringLiteral(": ") + file.errorString());
        return;
    }
    const std::vector<TLineaOrdineQUDO> linee = LeggiFileOrdineQUDO(file.readAll(), CheckSaltaPrimaRiga->isChecked());
    file.close();
    TTabXForm* ctx = dm_->Contesto();
    // Declared outside the try so that the handler can still show what was collected before a
    // database error.
    TAnteprimaQUDO a;
    try {
        // The transaction and both statements live only inside the try: on an error they are
        // destroyed before the handler runs, so they are gone by the time the message waits for
        // the user.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement articolo(&ctx->IBDatabase1, tr.get());
        plat::Statement distinta(&ctx->IBDatabase1, tr.get());
        articolo.setSql(QStringLiteral("SELECT FIRST 1 CODICE, DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :CODICE"));
        distinta.setSql(QStringLiteral("SELECT COUNT(*) AS TOT FROM DISTINT WHERE CODICEARTICOLO = :PRODOTTO AND "
                                       "CODICECOMPONENTE = :COMPONENTE"));
        TRegistroQUDO registro;
        // The callbacks hold references to the statements above and may be called only inside this
        // block. Each statement is prepared once and run again for each question, which is why
        // every call closes it before returning.
        registro.Articolo = [&](const QString& codice) -> std::optional<QString> {
            articolo.setParam(QStringLiteral("CODICE"), codice);
            articolo.execQuery();
            std::optional<QString> d;
            if (!articolo.eof()) d = articolo.field(1).asString().trimmed();
            articolo.close();
            return d;
        };
        registro.InDistinta = [&](const QString& prodotto, const QString& componente) {
            distinta.setParam(QStringLiteral("PRODOTTO"), prodotto);
            distinta.setParam(QStringLiteral("COMPONENTE"), componente);
            distinta.execQuery();
            // No test for the end of the rows is needed: a COUNT without grouping returns exactly
            // one row, with 0 when nothing matches.
            const bool c = distinta.field(0).asInteger() > 0;
            distinta.close();
            return c;
        };
        AnteprimaOrdineQUDO(linee, registro, a);
    } catch (const plat::DbError& e) {
        anteprima_ = std::move(a.Righe);
        MemoRiepilogo->setPlainText(a.Riepilogo.join(QLatin1Char('\n')));
        mostra();
        Errore(e.text());
        return;
    }
    anteprima_ = std::move(a.Righe);
    MemoRiepilogo->setPlainText(a.Riepilogo.join(QLatin1Char('\n')));
    mostra();
}

// Rebuilds the grid from anteprima_, one grid row for each element in the same order.
// ButtonWizardClick relies on this when it uses the current grid row as an index, so sorting the
// grid alone would make it pick the wrong element.
void TImportOrdCQUDOForm::mostra()
{
    GridAnteprima->setRowCount(0);
    // Numbers are shown the Italian way whatever the system settings: 12345 reads 12.345.
    const QLocale it(QLocale::Italian);
    for (const TRigaAnteprimaQUDO& r : anteprima_) {
        const int n = GridAnteprima->rowCount();
        GridAnteprima->insertRow(n);
        const QStringList celle = {it.toString(r.Riga), r.Componente, r.Descrizione, r.UDM, it.toString(r.Qta), r.Prodotto,
                                   r.Nome, r.Note};
        for (int c = 0; c < celle.size(); ++c) {
            auto* i = new QTableWidgetItem(celle[c]);
            i->setBackground(colore(r.S));
            // Black is set explicitly because the backgrounds are fixed, while the default text
            // colour follows the desktop theme.
            i->setForeground(Qt::black);
            if (c == 0 || c == 4) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridAnteprima->setItem(n, c, i);
        }
    }
    if (!anteprima_.empty()) GridAnteprima->setCurrentCell(0, 0);
}

std::vector<TRigaAnteprimaQUDO> TImportOrdCQUDOForm::RigheImportabili() const
{
    std::vector<TRigaAnteprimaQUDO> v;
    for (const TRigaAnteprimaQUDO& r : anteprima_)
        if (r.S == TStatoQUDO::Importabile) v.push_back(r);
    return v;
}

void TImportOrdCQUDOForm::ButtonOkClick()
{
    bool verdi = false, altre = false;
    // The conditional picks which of the two flags to set, so one pass tells whether there are
    // green rows and whether there are others.
    for (const TRigaAnteprimaQUDO& r : anteprima_) (r.S == TStatoQUDO::Importabile ? verdi : altre) = true;
    if (!anteprima_.empty()) GridAnteprima->setCurrentCell(0, 0);
    // Also covers an empty preview. The window stays open, so another file can be chosen.
    if (!verdi) {
        Avviso(QStringLiteral("Nessuna riga importabile"));
        return;
    }
    if (altre && plat::messageDlg(QStringLiteral("Attenzione: verranno importate solo le righe evidenziate in verde, continuare?"),
                                  plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrNo)
        return;
    accept();
}

void TImportOrdCQUDOForm::ButtonWizardClick()
{
    if (!caricata_) {
        Avviso(QStringLiteral("Caricare l'anteprima di un file"));
        return;
    }
    if (anteprima_.empty()) {
        Avviso(QStringLiteral("Nessuna riga mostrata in anteprima"));
        return;
    }
    // The current row is -1 when no cell is selected; the two limits turn any value into a valid
    // index, which exists because the empty preview has already been turned away.
    const int corrente = qMax(0, GridAnteprima->currentRow());
    // A copy, since the reload at the end replaces the vector.
    const TRigaAnteprimaQUDO r = anteprima_[size_t(qMin(corrente, int(anteprima_.size()) - 1))];
    if (r.S != TStatoQUDO::DaCreare) {
        Avviso(QString::fromUtf8("Questa funzione è disponibile solo per le righe evidenziate in giallo"));
        return;
    }
    // The request wants the address of a pointer, so a local one is used; it has to outlive the
    // ApriFinestra call.
    TDataModuleBase* magazzino = dm_->ModuloMagazzino;
    TRichiestaApertura w;
    w.SlotModulo = &magazzino;
    w.Padre = this;
    w.Modo = QStringLiteral("Importazione");
    w.Codice = r.Componente;
    w.Valori[QStringLiteral("Descrizione")] = r.Descrizione;
    w.Valori[QStringLiteral("Prodotto")] = r.Prodotto;
    w.Valori[QStringLiteral("Note")] = r.Note;
    if (!ApriFinestra(Finestre::WizardDistELav, w) || !w.Scelto) return;
    CaricaAnteprima();
    // The reload selects the first row, so the earlier position is restored, held within the new
    // length: from row 7 with only 5 rows left it goes to row 4.
    if (!anteprima_.empty()) GridAnteprima->setCurrentCell(qMin(corrente, int(anteprima_.size()) - 1), 0);
}

void RegistraImportOrdCQUDO()
{
    RegistraApertura(Finestre::ImportOrdCQUDO, [](TRichiestaApertura& r) {
        // An empty slot and a module of another type both end as a null pointer here, and so in
        // the same error.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) throw plat::DbError(TestoFinestraNonDisponibile());
        TImportOrdCQUDOForm f(r.Padre, dm);
        // On cancel the request is left untouched, and the caller finds neither rows nor Scelto
        // set by this window.
        if (f.exec() != QDialog::Accepted) return;
        QVariantList righe;
        // Quantities are already summed by product, so each product appears once in the list.
        for (const TRigaAnteprimaQUDO& x : f.RigheImportabili())
            righe.append(QVariantMap{{QStringLiteral("Prodotto"), x.Prodotto}, {QStringLiteral("Qta"), x.Qta}});
        r.Valori[QStringLiteral("Righe")] = righe;
        r.Scelto = true;
    });
}

} // namespace warf
