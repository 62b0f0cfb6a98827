/*
 * Builds the two-list window over a source folder and, on confirmation, attaches the chosen files
 * to one document. Names travel between the lists through sposta, guided by a mark kept on each
 * item; what finally counts in Esegui is which list a name is in, not its mark. Esegui works in
 * one transaction: for each name it writes the file row, then the link row, then moves the file,
 * and it commits after the last move. The database can undo its rows by itself but not the moves,
 * so these are remembered and reversed by hand when something throws.
 */
#include "documents/core/dialogs/AllegatiWizDoc.h"

#include "documents/core/dialogs/Allegati.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/ui/Messages.h"

namespace warf {

// Copies the folder, link and party values into members, so a run uses what was current when the
// window was built. The context is kept as a slot instead: it is read again when Esegui runs, and
// may be null by then.
TAllegatiWizDocForm::TAllegatiWizDocForm(QWidget* owner, TTabXForm** contesto, const QString& cartellaOrigine,
                                         int idPercorsoBase, const QString& percorsoBase,
                                         const QString& percorsoParziale, const QString& tipoCollegamento,
                                         const QString& rifCollegamento, const QString& descrizione,
                                         const QString& codiceCliente, const QString& codiceFornitore)
    : plat::Form(owner), slot_(contesto), origine_(cartellaOrigine), base_(percorsoBase), parziale_(percorsoParziale),
      tipo_(tipoCollegamento), rif_(rifCollegamento), descrizione_(descrizione), cliente_(codiceCliente),
      fornitore_(codiceFornitore), idBase_(idPercorsoBase)
{
    setObjectName(QStringLiteral("AllegatiWizDocForm"));
    setCaption(QStringLiteral("File in ") + cartellaOrigine);
    resize(640, 420);
    // The icon path needs the context's program folder; without a context the window simply gets
    // no icon of its own.
    if (TTabXForm* c = contesto ? *contesto : nullptr)
        setIconFile(c->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));

    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    // Builds one column, a title, a list and its two marking buttons, and hands the widgets back
    // through the reference parameters. The member pointers are therefore unset until both calls
    // below have run, and the connects must come after them.
    auto colonna = [this](const QString& titolo, QListWidget*& lista, QPushButton*& sel, QPushButton*& desel) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(titolo, this));
        lista = new QListWidget(this);
        c->addWidget(lista, 1);
        auto* b = new QHBoxLayout;
        sel = new QPushButton(QStringLiteral("Selez. tutto"), this);
        desel = new QPushButton(QStringLiteral("Deselez. tutto"), this);
        b->addWidget(sel);
        b->addWidget(desel);
        c->addLayout(b);
        return c;
    };
    h->addLayout(colonna(QStringLiteral("File disponibili:"), ListaDisponibili, ButtonSelTuttoSx, ButtonDeselTuttoSx), 1);
    auto* mezzo = new QVBoxLayout;
    mezzo->addStretch(1);
    ButtonSposta = new QPushButton(QStringLiteral(">"), this);
    ButtonTogli = new QPushButton(QStringLiteral("<"), this);
    mezzo->addWidget(ButtonSposta);
    mezzo->addWidget(ButtonTogli);
    mezzo->addStretch(1);
    h->addLayout(mezzo);
    h->addLayout(colonna(QStringLiteral("File selezionati:"), ListaSelezionati, ButtonSelTuttoDx, ButtonDeselTuttoDx), 1);
    v->addLayout(h, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    basso->addWidget(ButtonOk);
    basso->addWidget(ButtonCancel);
    v->addLayout(basso);
    ListaDisponibili->setObjectName(QStringLiteral("ListaDisponibili"));
    ListaSelezionati->setObjectName(QStringLiteral("ListaSelezionati"));

    // The folder is read where it is: the process's current folder stays.
    const QStringList voci = QDir(cartellaOrigine).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    // Everything found starts in the right-hand list, so pressing Ok at once attaches the whole
    // folder. The user marks what does not belong and sends it left with "<".
    for (const QString& n : voci) aggiungi(ListaSelezionati, n);

    connect(ListaDisponibili, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* i) { Inverti(i); });
    connect(ListaSelezionati, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* i) { Inverti(i); });
    connect(ButtonSelTuttoSx, &QPushButton::clicked, this, [this] { SelezionaUtenti(true); });
    connect(ButtonDeselTuttoSx, &QPushButton::clicked, this, [this] { SelezionaUtenti(false); });
    connect(ButtonSelTuttoDx, &QPushButton::clicked, this, [this] { SelezionaEsclusi(true); });
    connect(ButtonDeselTuttoDx, &QPushButton::clicked, this, [this] { SelezionaEsclusi(false); });
    connect(ButtonSposta, &QPushButton::clicked, this, [this] { ButtonSpostaClick(); });
    connect(ButtonTogli, &QPushButton::clicked, this, [this] { ButtonTogliClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
}

// The item is inserted by its own constructor and from then on belongs to the list. It starts
// unmarked, "0", with the list's normal background, the state Inverti goes back to.
void TAllegatiWizDocForm::aggiungi(QListWidget* lista, const QString& nome)
{
    auto* i = new QListWidgetItem(nome, lista);
    i->setData(Qt::UserRole, QStringLiteral("0"));
    i->setBackground(lista->palette().base());
}

bool TAllegatiWizDocForm::Segnato(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString() == QStringLiteral("1");
}

// The mark and the background colour change together, so the colour can be trusted to show what
// Segnato reads. It must be given an item that sits in a list, because the unmarked colour comes
// from that list's palette.
void TAllegatiWizDocForm::Inverti(QListWidgetItem* item)
{
    if (!item) return;
    const bool s = !Segnato(item);
    item->setData(Qt::UserRole, s ? QStringLiteral("1") : QStringLiteral("0"));
    item->setBackground(s ? QBrush(QColor(0x3a, 0x6e, 0xa5)) : item->listWidget()->palette().base());
    item->setForeground(Qt::black);
}

// Only items whose mark differs from the wanted one are inverted, so a second call with the same
// value changes nothing.
void TAllegatiWizDocForm::SelezionaUtenti(bool segna)
{
    for (int r = 0; r < ListaDisponibili->count(); ++r)
        if (Segnato(ListaDisponibili->item(r)) != segna) Inverti(ListaDisponibili->item(r));
}

void TAllegatiWizDocForm::SelezionaEsclusi(bool segna)
{
    for (int r = 0; r < ListaSelezionati->count(); ++r)
        if (Segnato(ListaSelezionati->item(r)) != segna) Inverti(ListaSelezionati->item(r));
}

// Moves the marked names from one list to the other, then rebuilds the receiving list in order.
// The rebuild goes through aggiungi, so every item there ends unmarked, including those marked
// before the move; unmarked items in the source are untouched.
void TAllegatiWizDocForm::sposta(QListWidget* da, QListWidget* a)
{
    // Backwards, because taking a row out shifts the ones after it: with rows 1 and 2 marked,
    // going forwards would remove 1 and then skip the old 2.
    for (int r = da->count() - 1; r >= 0; --r)
        if (Segnato(da->item(r))) {
            const QString n = da->item(r)->text();
            // takeItem gives the item up to the caller, so it has to be deleted here; the text was
            // copied first.
            delete da->takeItem(r);
            aggiungi(a, n);
        }
    QStringList nomi;
    for (int r = 0; r < a->count(); ++r) nomi << a->item(r)->text();
    // Ignores case like the folder listing in the constructor, so a name moved away and back lands
    // among its old neighbours.
    std::sort(nomi.begin(), nomi.end(), [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    a->clear();
    for (const QString& n : nomi) aggiungi(a, n);
}

void TAllegatiWizDocForm::ButtonSpostaClick() { sposta(ListaDisponibili, ListaSelezionati); }
void TAllegatiWizDocForm::ButtonTogliClick() { sposta(ListaSelezionati, ListaDisponibili); }

// F3 inverts the current item of whichever list has the focus. The key is consumed even when the
// focus is elsewhere, and an empty list is covered by the null check in Inverti.
void TAllegatiWizDocForm::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        if (auto* l = qobject_cast<QListWidget*>(focusWidget())) Inverti(l->currentItem());
        return;
    }
    plat::Form::keyReleaseEvent(e);
}

// Puts the stamp before the last dot: "a.tar.gz" becomes "a.tar_20300102030405.gz". A name with no
// dot, or with its only dot in front such as ".scan", has no extension to keep and gets the stamp
// at the end.
QString TAllegatiWizDocForm::NuovoNome(const QString& nome, const QDateTime& t)
{
    const QString stampo = t.toString(QStringLiteral("yyyyMMddHHmmss"));
    const int punto = nome.lastIndexOf(QLatin1Char('.'));
    if (punto <= 0) return nome + QLatin1Char('_') + stampo;
    return nome.left(punto) + QLatin1Char('_') + stampo + nome.mid(punto);
}

// The window closes only after a successful run. If the user says no or Esegui fails, it stays
// open with both lists as they were.
void TAllegatiWizDocForm::ButtonOkClick()
{
    if (plat::messageDlg(QStringLiteral("Allegare i file selezionati alla situazione ") + tipo_ + QStringLiteral(" corrente?"),
                         plat::MsgType::Confirmation, plat::mbYesNo, 0, this) != plat::mrYes)
        return;
    if (Esegui()) setModalResult(plat::mrOk);
}

bool TAllegatiWizDocForm::Esegui()
{
    TTabXForm* c = slot_ ? *slot_ : nullptr;
    if (!c || !c->IBDatabase1.connected()) return false;
    // Milliseconds are cut off, so the time stored in the file row is the same whole second that
    // NuovoNome writes into the name. One time serves the whole run.
    const QDateTime t = [&] { QDateTime d = Adesso(); return d.addMSecs(-d.time().msec()); }();
    QString destinazione = base_;
    while (destinazione.size() > 1 && destinazione.endsWith(QLatin1Char('/'))) destinazione.chop(1);
    // Trailing slashes are gone by now, so exactly one separates base and sub-folder: "/dati//"
    // with "2030" gives "/dati/2030".
    if (!parziale_.isEmpty()) destinazione += QLatin1Char('/') + parziale_;

    plat::Transaction tr(&c->IBDatabase1);
    // A snapshot that does not wait: a lock conflict with another transaction raises an error at
    // once instead of freezing the window.
    tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    std::vector<std::pair<QString, QString>> spostati;  // moved to, moved from
    QString messaggio;
    QString sqlFallito;
    ParametriSql parFalliti;
    bool sqlScritto = false;  // the failed statement is already in "Errore.sql"
    // Keeps the statement and its parameters while it executes and clears the text on success. A
    // non-empty sqlFallito in the catch block therefore means this statement is the one that
    // failed.
    auto esegui = [&](const QString& sql, const ParametriSql& par) {
        plat::Statement s(&c->IBDatabase1, &tr);
        sqlFallito = sql;
        parFalliti = par;
        ImpostaIstruzione(s, sql, par);
        s.execute();
        sqlFallito.clear();
    };
    try {
        tr.start();
        int numero = 1;
        {
            plat::Statement s(&c->IBDatabase1, &tr);
            ImpostaIstruzione(s, QStringLiteral("SELECT MAX(NRIGA) AS RIGA FROM DOCESTERNICOLL WHERE TIPOCOLLEGAMENTO = :TIPO "
                                                "AND RIFCOLLEGAMENTO = :RIF"),
                              {{QStringLiteral("TIPO"), tipo_}, {QStringLiteral("RIF"), rif_.toInt()}});
            s.execute();
            const plat::Value v = s.fieldByName(QStringLiteral("RIGA"));
            // MAX over no rows is NULL, so a document without links starts at 1; with a highest
            // row of 7 the new links get 8, 9 and so on.
            if (!v.isNull()) numero = v.asInteger() + 1;
        }
        // Takes the whole right-hand list, marked or not; an empty list commits no rows and still
        // counts as success.
        for (int r = 0; r < ListaSelezionati->count(); ++r, ++numero) {
            const QString nome = ListaSelezionati->item(r)->text();
            // A name already taken in the destination gets a free one, and
            // the row names the file as it really is.
            QString nuovo = NuovoNome(nome, t);
            // Tries "_1", "_2" and so on before the extension until the name is free, for example
            // "a_20300102030405_1.pdf". Files moved earlier in this run are on disk already and so
            // are seen too.
            for (int k = 1; QFileInfo::exists(destinazione + QLatin1Char('/') + nuovo); ++k) {
                const QString conNumero = NuovoNome(nome, t);
                const int punto = conNumero.lastIndexOf(QLatin1Char('.'));
                nuovo = punto > 0 ? conNumero.left(punto) + QStringLiteral("_%1").arg(k) + conNumero.mid(punto)
                                  : conNumero + QStringLiteral("_%1").arg(k);
            }
            // Set before each step, so the catch block can tell the user which one failed.
            messaggio = QStringLiteral("Errore nel salvataggio nella tabella DOCESTERNI. Consulta il file errore.sql");
            const qint64 idFile = InserisciFileAllegato(c->IBDatabase1, tr, idBase_, parziale_, nuovo, t, c->NumUtente);
            if (idFile < 0) {
                sqlScritto = true;
                throw std::runtime_error("DOCESTERNI");
            }
            messaggio = QStringLiteral("Errore nel salvataggio nella tabella DOCESTERNICOLL. Consulta il file errore.sql");
            esegui(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, CODICECLIENTE, "
                                  "CODICEFORNITORE, RIFCOLLEGAMENTO, DESCRIZIONE, NOTE) VALUES "
                                  "(GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), :IDF, :NRIGA, :TIPO, :CLI, :FORN, :RIF, :DESCR, "
                                  "'Inserito da WizDoc')"),
                   {{QStringLiteral("IDF"), idFile}, {QStringLiteral("NRIGA"), numero}, {QStringLiteral("TIPO"), tipo_},
                    {QStringLiteral("CLI"), TestoONull(cliente_)}, {QStringLiteral("FORN"), TestoONull(fornitore_)},
                    {QStringLiteral("RIF"), rif_.toInt()}, {QStringLiteral("DESCR"), TestoONull(descrizione_)}});
            // The source folder is joined without a separator, so origine_ must already end with
            // one.
            const QString da = origine_ + nome, a = destinazione + QLatin1Char('/') + nuovo;
            // The move comes after both inserts, so a refused row leaves its file where it was.
            if (!plat::folderExists(destinazione) || !plat::moveFile(da, a, false)) {
                messaggio = QStringLiteral("Errore nello spostamento del file ") + nome + QStringLiteral(" da ") + origine_ +
                            QStringLiteral(" a ") + destinazione + QLatin1Char('/');
                throw std::runtime_error("move");
            }
            // Recorded only once the move has succeeded; the catch block must not try to bring
            // back a file that never left.
            spostati.emplace_back(a, da);
        }
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        // A failed link insert is logged here, and a failed file row was logged by
        // InserisciFileAllegato. A "salvataggio" message with neither, such as a commit that fails
        // after the last move, would point to a log entry that does not exist, so the exception's
        // own text replaces it.
        if (!sqlFallito.isEmpty()) SalvaErroreSql(sqlFallito, parFalliti);
        else if (!sqlScritto && messaggio.startsWith(QStringLiteral("Errore nel salvataggio")))
            messaggio = QStringLiteral("Errore interno\r\n\r\n") + QString::fromUtf8(e.what());
        // The rows are undone and the files returned before the message opens, so no transaction
        // is held while the box waits for the user.
        if (tr.inTransaction()) tr.rollback();
        // The files already moved go back into the scanner folder.
        for (auto it = spostati.rbegin(); it != spostati.rend(); ++it) plat::moveFile(it->first, it->second, false);
        plat::messageDlg(messaggio, plat::MsgType::Error, plat::mbOK, 0, this);
        return false;
    }
}

} // namespace warf
