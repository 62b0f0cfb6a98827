/*
 * Offers three independent maintenance jobs on the article tables: wrapping a customer's notes in
 * tags, adding the rows missing from ANAMAG2, and filling a chosen column with the code joined to
 * its extension. Each job first asks whether changes are allowed, wants a confirmation, and then
 * runs a single statement that is committed as a whole or not at all. The local Transazione gives
 * every job this behaviour by rolling back whatever was not committed. The column chosen for the
 * third job is read from a setting when the window opens and written back when it closes.
 */
#include "articles/bulk/ManutMagForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "articles/bulk/Messaggi.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

using namespace massivi;

namespace {
// One key for both Inizializzazione and onClose, so that the saved choice is found again.
const QString kParametroCampo = QStringLiteral("ManutMag_M03Campo");

// A transaction of its own (concurrency, no wait), rolled back at the end
// of the scope unless committed.
struct Transazione {
    explicit Transazione(plat::Database& db) : tr(&db)
    {
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
    }
    // Does nothing after a commit. It can run while an exception is already unwinding the stack,
    // and a second one leaving it would end the program, so a failed rollback turns into a forced
    // end.
    ~Transazione()
    {
        try {
            if (tr.inTransaction()) tr.rollback();
        } catch (...) {
            tr.forceEnd();
        }
    }
    plat::Transaction tr;
};

QString testoErrore(const std::exception& e)
{
    // The pointer form of the cast gives null for other exceptions, and their what() text is then
    // read as UTF-8.
    const auto* d = dynamic_cast<const plat::DbError*>(&e);
    return d ? d->text() : QString::fromUtf8(e.what());
}

// Returns the first column of the first row as text, or an invalid QVariant when there is no row
// or the value is NULL. Callers convert it with toInt or toLongLong, which make 0 of an invalid
// value: MAX over an empty table therefore reads as 0.
QVariant primo(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p = {})
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    QVariant v;
    if (!s.eof() && !s.field(0).isNull()) v = s.field(0).asString();
    s.close();
    return v;
}

// The rows of M01: the customer's articles with notes and neither tag.
const QString kCondizioneM01 = QStringLiteral(
    " FROM ANAMAG WHERE CLIENTE = :CLIENTE AND NOTE IS NOT NULL AND CHAR_LENGTH(NOTE) > 0 AND NOT (NOTE CONTAINING "
    "'<DESCRAGG>') AND NOT (NOTE CONTAINING '</DESCRAGG>')");

QLabel* spiegazione(const QString& t, QWidget* padre)
{
    auto* l = new QLabel(t, padre);
    l->setWordWrap(true);
    return l;
}
} // namespace

TManutMagForm::TManutMagForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TManutMagForm"));
    resize(640, 520);
    auto* v = new QVBoxLayout(this);
    // Each button belongs to the widget passed as `padre`, which deletes it.
    auto pulsante = [](QWidget* padre, const QString& t, const char* nome) {
        auto* b = new QPushButton(t, padre);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(true);
        return b;
    };

    GroupM01 = new QGroupBox(QStringLiteral(" Assegna tag su note articoli di un cliente "), this);
    GroupM01->setObjectName(QStringLiteral("GroupM01"));
    auto* g1 = new QGridLayout(GroupM01);
    g1->addWidget(spiegazione(QStringLiteral("La procedura individua tutti gli articoli collegati al cliente specificato e "
                                             "provvede ad includere tra i tag <DESCRAGG> e </DESCRAGG> le eventuali note "
                                             "presenti (vengono esclusi le note dove almeno 1 dei 2 tag risulta già "
                                             "presente)"),
                              GroupM01),
                  0, 0, 1, 3);
    M01_ButtonCodiceCliente = pulsante(GroupM01, QStringLiteral("Codice cliente"), "M01_ButtonCodiceCliente");
    M01_EditCodiceCliente = new QLineEdit(GroupM01);
    M01_EditCodiceCliente->setObjectName(QStringLiteral("M01_EditCodiceCliente"));
    M01_EditCodiceCliente->setMaxLength(10);
    M01_ButtonElabora = pulsante(GroupM01, QStringLiteral("Elabora"), "M01_ButtonElabora");
    g1->addWidget(M01_ButtonCodiceCliente, 1, 0);
    g1->addWidget(M01_EditCodiceCliente, 1, 1);
    g1->addWidget(M01_ButtonElabora, 1, 2);
    v->addWidget(GroupM01);

    GroupM02 = new QGroupBox(QStringLiteral(" Allinea record Anamag2 ad Anamag "), this);
    GroupM02->setObjectName(QStringLiteral("GroupM02"));
    auto* g2 = new QGridLayout(GroupM02);
    g2->addWidget(spiegazione(QStringLiteral("la procedura fa sì che per ogni articolo in anamag, esista il corrispondente "
                                             "record in anamag2. Di base le operazioni Nuovo / memorizza su anamag "
                                             "garantiscono il record collegato in anamag2, ma alcune procedure esterne "
                                             "potrebbero lasciare una situazione incompleta"),
                              GroupM02),
                  0, 0, 1, 2);
    M02_ButtonElabora = pulsante(GroupM02, QStringLiteral("Allinea"), "M02_ButtonElabora");
    g2->addWidget(M02_ButtonElabora, 1, 1);
    v->addWidget(GroupM02);

    GroupM03 = new QGroupBox(QStringLiteral(" Popola campo con unione CODICE + ESTENSIONE "), this);
    GroupM03->setObjectName(QStringLiteral("GroupM03"));
    auto* g3 = new QGridLayout(GroupM03);
    M03_ButtonCampo = pulsante(GroupM03, QStringLiteral("Nome campo da popolare"), "M03_ButtonCampo");
    M03_ComboCampo = new QComboBox(GroupM03);
    M03_ComboCampo->setObjectName(QStringLiteral("M03_ComboCampo"));
    M03_ComboCampo->setMinimumWidth(220);
    M03_ButtonElabora = pulsante(GroupM03, QStringLiteral("Elabora"), "M03_ButtonElabora");
    g3->addWidget(M03_ButtonCampo, 0, 0);
    g3->addWidget(M03_ComboCampo, 0, 1);
    g3->addWidget(M03_ButtonElabora, 0, 2);
    v->addWidget(GroupM03);
    v->addStretch(1);

    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    ButtonChiudi = pulsante(this, QStringLiteral("&Chiudi"), "ButtonChiudi");
    basso->addWidget(ButtonChiudi);
    v->addLayout(basso);

    connect(M01_ButtonCodiceCliente, &QPushButton::clicked, this,
            plat::guarded([this] { M01_ButtonCodiceClienteClick(); }, this));
    connect(M01_ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] { M01_ButtonElaboraClick(); }, this));
    connect(M02_ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] { M02_ButtonElaboraClick(); }, this));
    // The button only serves as a label for the list: it moves the focus there and starts nothing.
    connect(M03_ButtonCampo, &QPushButton::clicked, this, [this] { M03_ComboCampo->setFocus(); });
    connect(M03_ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] { M03_ButtonElaboraClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    // Enter in the customer field moves on to Elabora without starting the job, so a second,
    // deliberate key press is needed.
    connect(M01_EditCodiceCliente, &QLineEdit::returnPressed, this, [this] { M01_ButtonElabora->setFocus(); });
    // The three buttons that start an update; the customer search, the field button and Chiudi
    // change no articles and are left out.
    ComandiScrittura({M01_ButtonElabora, M02_ButtonElabora, M03_ButtonElabora});
    // Comes last because it fills M03_ComboCampo, which must exist by then.
    Inizializzazione();
}

TManutMagForm::~TManutMagForm() = default;

TDataModuleWarf* TManutMagForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TManutMagForm::Inizializzazione()
{
    ImpostaTitolo(QStringLiteral("Manutenzione magazzino"));
    TTabXForm* ctx = Contesto();
    // Used for reading only: it is never committed and rolls back at the end of the method. The
    // statement is declared after it and is therefore destroyed first.
    Transazione t(ctx->IBDatabase1);
    plat::Statement s(&ctx->IBDatabase1, &t.tr);
    // Lists the columns of ANAMAG that can hold at least 20 characters. Columns without a
    // character length, such as numbers, have NULL there and fail the comparison. This is only a
    // first selection: M03_ButtonElaboraClick measures the real data before it writes.
    s.setSql(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                            "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'ANAMAG' AND "
                            "F.RDB$CHARACTER_LENGTH >= 20 ORDER BY 1"));
    for (s.execQuery(); !s.eof(); s.next()) M03_ComboCampo->addItem(s.field(0).asString().trimmed());
    s.close();
    QString scelto = DM()->ValoreTabX(kParametroCampo, false).trimmed();
    if (scelto.isEmpty()) scelto = QStringLiteral("CODICE3");
    // A saved name that is no longer in the list gives index -1, that is, no selection; the third
    // job then finds no column and stops with its warning.
    M03_ComboCampo->setCurrentIndex(M03_ComboCampo->findText(scelto));
}

void TManutMagForm::M01_ButtonCodiceClienteClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DataModule()->SlotContesto;
    r.Padre = this;
    QString codice = M01_EditCodiceCliente->text();
    // The field changes only if the search window reports a choice, whereas the focus returns to
    // it in either case.
    if (ScegliCodice(Finestre::RicercaCliente, r, codice)) M01_EditCodiceCliente->setText(codice.trimmed());
    M01_EditCodiceCliente->setFocus();
}

void TManutMagForm::M01_ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    const QString cliente = M01_EditCodiceCliente->text().trimmed();
    if (cliente.isEmpty()) {
        Avviso(QStringLiteral("È necessario specificare un cliente di riferimento"), this);
        M01_EditCodiceCliente->setFocus();
        return;
    }
    plat::Database& db = Contesto()->IBDatabase1;
    const ParametriSql p{{QStringLiteral("CLIENTE"), cliente}};
    qint64 n = 0;
    {
        // The inner block ends this transaction before the question is shown, so none stays open
        // while the user decides. The update later opens its own, with a newer snapshot, and tests
        // the condition again.
        Transazione t(db);
        n = primo(db, t.tr, QStringLiteral("SELECT COUNT(*)") + kCondizioneM01, p).toLongLong();
    }
    if (n == 0) {
        Avviso(QStringLiteral("Non è stato individuato nessun articolo da elaborare"), this);
        return;
    }
    if (!Conferma(QStringLiteral("Trovati ") + QLocale(QLocale::Italian).toString(n) +
                      QStringLiteral(" da elaborare: procedere?"),
                  this))
        return;
    // The note "fragile" becomes "<DESCRAGG>fragile</DESCRAGG>"; a second run skips it because
    // CONTAINING finds the tag, in upper or lower case. Without that test each run would add
    // another pair. The condition repeats kCondizioneM01 and must change with it, or the number
    // confirmed by the user would not match the rows updated.
    const QString sql = QStringLiteral("UPDATE ANAMAG SET NOTE = '<DESCRAGG>' || NOTE || '</DESCRAGG>' WHERE CLIENTE = "
                                       ":CLIENTE AND NOTE IS NOT NULL AND CHAR_LENGTH(NOTE) > 0 AND NOT (NOTE CONTAINING "
                                       "'<DESCRAGG>') AND NOT (NOTE CONTAINING '</DESCRAGG>')");
    try {
        // Declared inside the try, so a failure rolls it back before the catch block runs: the
        // locks are already released when the error box waits for the user.
        Transazione t(db);
        plat::Statement s(&db, &t.tr);
        ImpostaIstruzione(s, sql, p);
        s.execute();
        t.tr.commit();
    } catch (const std::exception& e) {
        SalvaErroreSql(sql, p);
        Errore(QStringLiteral("Errore interno durante l'assegnazione:") + QLatin1Char('\r') + testoErrore(e), this);
        return;
    }
    Informazione(QStringLiteral("Elaborazione completata"), this);
}

void TManutMagForm::M02_ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    if (!Conferma(QStringLiteral("Avviare l'elaborazione?"), this)) return;
    plat::Database& db = Contesto()->IBDatabase1;
    // Rows are paired by ID. With 100 articles and 97 of them present in ANAMAG2, three rows are
    // inserted; existing rows are not touched even if their CODICE or ESTENSIONE differ. Running
    // it again adds nothing.
    const QString sql = QStringLiteral("MERGE INTO ANAMAG2 D USING ANAMAG S ON D.ID = S.ID WHEN NOT MATCHED THEN INSERT "
                                       "(ID, CODICE, ESTENSIONE) VALUES (S.ID, S.CODICE, S.ESTENSIONE)");
    qint64 aggiunti = 0;
    try {
        Transazione t(db);
        plat::Statement s(&db, &t.tr);
        s.setSql(sql);
        s.execute();
        // Read while the statement is still at hand, and shown only after the commit has
        // succeeded.
        aggiunti = s.rowsAffected();
        t.tr.commit();
    } catch (const std::exception& e) {
        SalvaErroreSql(sql);
        Errore(QStringLiteral("Esecuzione fallita:") + QLatin1Char('\r') + testoErrore(e), this);
        return;
    }
    Informazione(QLocale(QLocale::Italian).toString(aggiunti) + QStringLiteral(" record aggiunti"), this);
}

void TManutMagForm::M03_ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    const QString nome = M03_ComboCampo->currentText().trimmed();
    plat::Database& db = Contesto()->IBDatabase1;
    // One transaction covers the checks, the question and the update, so all of them see the same
    // snapshot. If another user changes an article in the meantime, the update fails with a
    // conflict and does not overwrite a value that was never checked.
    Transazione t(db);
    // Joining text with NULL gives NULL, hence the COALESCE: "AB12" without an extension yields
    // "AB12". The same expression serves the length check, the comparison and the update, which
    // must agree on the value.
    const QString unione = QStringLiteral("CAST(CODICE || COALESCE(ESTENSIONE, '') AS VARCHAR(%1))")
                               .arg(LunghezzaCodiceEstensione);
    // The longest value the column will have to hold; 0 when there are no articles.
    const int massima = primo(db, t.tr, QStringLiteral("SELECT MAX(CHAR_LENGTH(") + unione + QStringLiteral(")) FROM ANAMAG"))
                            .toInt();
    // The column, among those of ANAMAG.
    QString colonna;
    int lunghezza = 0;
    {
        plat::Statement s(&db, &t.tr);
        // The name goes in as a parameter here, and what is used from now on is the name returned
        // by the system table, not the text of the list.
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH FROM "
                                         "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                         "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'ANAMAG' AND "
                                         "TRIM(RF.RDB$FIELD_NAME) = :NOME"),
                          {{QStringLiteral("NOME"), nome}});
        s.execQuery();
        if (!s.eof()) {
            colonna = s.field(0).asString().trimmed();
            const int tipo = int(s.field(1).asInt64());
            // CHAR and VARCHAR hold text; any other type holds none.
            lunghezza = (tipo == 14 || tipo == 37) && !s.field(2).isNull() ? int(s.field(2).asInt64()) : 0;
        }
        s.close();
    }
    // A column name cannot be a parameter and has to be joined into the SQL text, so only a plain
    // identifier that exists in ANAMAG goes further.
    if (colonna.isEmpty() || !isPlainIdentifier(colonna)) {
        Avviso(QStringLiteral("Campo %1 non trovato").arg(nome), this);
        return;
    }
    // With a longest value of 22 characters a column of 20 is refused, while one of exactly 22 is
    // accepted. The test runs before the confirmation, so the user learns of the limit before
    // anything is attempted.
    if (lunghezza < massima) {
        Avviso(QStringLiteral("Il campo %1 da %2 caratteri non può contenere CODICE + ESTENSIONE perché in 1 o più record "
                              "la concatenazione produce una stringa più lunga")
                   .arg(colonna)
                   .arg(lunghezza),
               this);
        return;
    }
    const QString c = checkedIdentifier(colonna);
    // Counts the rows that already hold something else. For code "AB" and extension "1", a column
    // that is NULL or holds "AB1" is accepted, but "XY" stops the job. Values from an earlier run
    // do not count, so the job can be repeated to fill in new articles.
    const qint64 diversi =
        primo(db, t.tr,
              QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CAST(") + c +
                  QStringLiteral(" AS VARCHAR(%1)) IS NOT NULL AND CAST(").arg(LunghezzaCodiceEstensione) + c +
                  QStringLiteral(" AS VARCHAR(%1)) IS DISTINCT FROM ").arg(LunghezzaCodiceEstensione) + unione)
            .toLongLong();
    if (diversi > 0) {
        Avviso(QStringLiteral("Il campo %1 contiene valori che non corrispondono all'unione CODICE + ESTENSIONE.").arg(colonna) +
                   QStringLiteral("\r\n") +
                   QStringLiteral("Questa procedura non è abilitata a sovrascrivere dati esistenti diversi da quelli previsti.") +
                   QStringLiteral("\r\n") + QStringLiteral("Operazione non consentita."),
               this);
        return;
    }
    if (!Conferma(QStringLiteral("Avviare l'elaborazione?"), this)) return;
    // Has no WHERE, so it rewrites every article. That loses no data only because the count above
    // was zero; relaxing that check means adding a condition here.
    const QString sql = QStringLiteral("UPDATE ANAMAG SET ") + c + QStringLiteral(" = ") + unione;
    try {
        plat::Statement s(&db, &t.tr);
        s.setSql(sql);
        s.execute();
        t.tr.commit();
    } catch (const std::exception& e) {
        SalvaErroreSql(sql);
        Errore(QStringLiteral("Elaborazione fallita") + QStringLiteral("\r\n") + testoErrore(e), this);
        return;
    }
    Informazione(QStringLiteral("Elaborazione effettuata"), this);
}

void TManutMagForm::ButtonChiudiClick() { close(); }

void TManutMagForm::onClose(plat::CloseAction& action)
{
    // The column is a company setting: a user who only looks leaves it.
    try {
        // The context can be absent when the window closes, so it is tested first.
        if (Contesto() && !SolaLetturaProfilo())
            Contesto()->SettaValoreTabX(kParametroCampo, M03_ComboCampo->currentText(), false);
    } catch (...) {
        // Closing never fails for the setting.
    }
    // Stands outside the try, so the base class handles the closing whether or not the setting was
    // saved.
    TFinestraModulo::onClose(action);
}

} // namespace warf
