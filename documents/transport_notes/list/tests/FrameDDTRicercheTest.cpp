/*
 * Drives a search frame and a list frame over one shared query, and checks which notes the query
 * returns for the criteria typed. The fixture installs a composer on the query that takes the
 * SELECT from the list frame, then the conditions from the search frame, and keeps the summary
 * text the latter returns. A test stores its notes, opens the frames, sets fields, reopens the
 * list through trovati() and then compares the numbers and the summary. The summary belongs to the
 * last composition, so it has to be read after the list was reopened.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/ListaDocumenti.h"

using namespace warf;

namespace {

// The search frame beside the list frame of the kind: the notes list is
// the list frame's SELECT followed by the search frame's conditions, as the
// editor composes it.
class RicercheNote : public testing_support::ArchivioNote {
protected:
    // Both frames hold raw pointers to the query, and the list frame also to the data module, so
    // the frames go first, then the query, then the module. All of them go before the base class
    // tears down the archive they were opened on.
    void TearDown() override
    {
        ricerche.reset();
        frame.reset();
        lista.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }

    // Builds the page for one kind of note: carico selects the loading line, the supplier kind F
    // and the loading mode on both frames, otherwise the customer kind C. Notes are stored before
    // this call in these tests, so the first opening already sees them.
    TFrameDDTRicerche& apri(bool carico)
    {
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        (carico ? dm->UltimaLineaDDTCar : dm->UltimaLineaDDT) = carico ? QStringLiteral("DCAR1") : QStringLiteral("DDT1");
        TTabXForm* c = *slot;
        lista = std::make_unique<plat::Query>(&c->IBDatabase1, &c->IBTransaction1);
        ricerche = std::make_unique<TFrameDDTRicerche>();
        ricerche->SlotContesto = slot;
        ricerche->ModoCarico = carico;
        ricerche->TipoCliFor = carico ? QStringLiteral("F") : QStringLiteral("C");
        // The same query is handed to both frames; it stays owned by the fixture.
        ricerche->QueryDDT = lista.get();
        ricerche->Inizializza();
        frame = std::make_unique<TFrameDDTEdit1>();
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->ModoCarico = carico;
        frame->QueryDDT = lista.get();
        // The composer dereferences both frames, so it is installed once both exist, and before
        // the list frame is initialised. The order inside matters too: the conditions are appended
        // to the SELECT that the list frame has just written.
        testing_support::ComponiAdOgniApertura(*lista, [this](QStringList& sql, ParametriSql& parametri) {
            frame->SQLSelectColonne(sql, parametri);
            riepilogo = ricerche->AggiungiSQLCriteriDiRicerca(sql, parametri);
        });
        frame->Inizializza();
        ricerche->AbilitaControlli(true);
        return *ricerche;
    }

    // The numbers the list holds under the criteria, sorted.
    QStringList trovati() { return testing_support::NumeriRiaperti(*lista); }

    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<plat::Query> lista;
    std::unique_ptr<TFrameDDTEdit1> frame;
    std::unique_ptr<TFrameDDTRicerche> ricerche;
    QString riepilogo;
};

// ---------------------------------------------------------------- conditions

TEST_F(RicercheNote, NumberIsAPartAloneAndATextRangeWithTheNumberTo)
{
    for (const char* n : {"0005", "0050", "A050", "0100"}) nota(false, QString::fromLatin1(n));
    TFrameDDTRicerche& f = apri(false);
    struct Caso {
        const char *da, *a;
        QStringList attesi;
        const char* riepilogo;
    };
    // A lone first number is searched as a contained text: 5 finds 0005, 0050 and A050 but not
    // 0100. Once the second field is filled the search becomes a range of texts, so up to 0050
    // leaves out A050, because a letter sorts after the digits.
    const Caso casi[] = {
        {"5", "", {"0005", "0050", "A050"}, "UPPER(NDOCUMENTO) LIKE %5%;"},
        {"0005", "0050", {"0005", "0050"}, "UPPER(NDOCUMENTO) >= 0005;UPPER(NDOCUMENTO) <= 0050;"},
        {"a05", "", {"A050"}, "UPPER(NDOCUMENTO) LIKE %A05%;"},
        {"", "0050", {"0005", "0050"}, "UPPER(NDOCUMENTO) <= 0050;"},
    };
    for (const Caso& c : casi) {
        // One frame serves all the cases, so both fields are written each time, the empty ones
        // too; otherwise a bound of the previous case would stay in force.
        f.EditNumero->setText(QString::fromLatin1(c.da));
        f.EditNumeroFine->setText(QString::fromLatin1(c.a));
        EXPECT_EQ(trovati(), c.attesi) << c.da << ".." << c.a;
        EXPECT_EQ(riepilogo, QString::fromLatin1(c.riepilogo));
    }
}

TEST_F(RicercheNote, DatesAreBoundAsDatesAndInvalidDatesOrIdsAddNothing)
{
    const qint64 id15 = nota(false, QStringLiteral("15"), QDate(2024, 4, 15));
    // Each note is numbered after its day, so the expected lists can be read as dates. They are
    // sorted as texts, which puts 5 after 25.
    for (int g : {5, 10, 20, 25}) nota(false, QString::number(g), QDate(2024, 4, g));
    TFrameDDTRicerche& f = apri(false);
    struct Caso {
        const char *da, *a, *id;
        QStringList attesi;
        const char* riepilogo;
    };
    const QString s15 = QString::number(id15);
    // A lone first date means that very day, a lone second date an upper bound, and both together
    // an inclusive range. In the last case 31/02 does not exist and neither xx nor x can be read,
    // so all five notes remain and the summary is empty.
    const Caso casi[] = {
        {"10/04/2024", "20/04/2024", "", {"10", "15", "20"}, "DATADOCUMENTO>=10/04/2024;DATADOCUMENTO<=20/04/2024;"},
        {"15/04/2024", "", "", {"15"}, "DATADOCUMENTO=15/04/2024;"},
        {"", "10/04/2024", "", {"10", "5"}, "DATADOCUMENTO<=10/04/2024;"},
        {"31/02/2024", "xx", "x", {"10", "15", "20", "25", "5"}, ""},
    };
    for (const Caso& c : casi) {
        f.EditDataDoc->setText(QString::fromLatin1(c.da));
        f.EditDataDocFine->setText(QString::fromLatin1(c.a));
        f.EditID->setText(QString::fromLatin1(c.id));
        EXPECT_EQ(trovati(), c.attesi) << c.da << ".." << c.a;
        EXPECT_EQ(riepilogo, QString::fromLatin1(c.riepilogo));
    }
    // A date compared as a date: the ID criterion alongside.
    f.EditDataDoc->setText(QStringLiteral("15/04/2024"));
    f.EditDataDocFine->clear();
    f.EditID->setText(s15);
    EXPECT_EQ(trovati(), QStringList{QStringLiteral("15")});
    EXPECT_EQ(riepilogo, QStringLiteral("DATADOCUMENTO=15/04/2024;ID=") + s15 + QLatin1Char(';'));
    // Composing into empty containers shows the text and the bindings without opening the list.
    // Two criteria are active, so two parameters are expected, the date first.
    QStringList sql;
    ParametriSql p;
    f.AggiungiSQLCriteriDiRicerca(sql, p);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].second.typeId(), QMetaType::QDate);
    EXPECT_FALSE(sql.join(QString()).contains(QStringLiteral("2024")));   // values never in the text
}

TEST_F(RicercheNote, CodeAndNameFollowThePartnerKindOfThePage)
{
    nota(true, QStringLiteral("F1"));
    TFrameDDTRicerche& f = apri(true);
    EXPECT_EQ(f.ButtonCliente->text(), QStringLiteral("&Fornitore"));
    EXPECT_EQ(f.DBEditCodiceCliente->dataField(), QStringLiteral("CODICEFORNITORE"));
    EXPECT_EQ(f.DBEditRagSoc->text(), QStringLiteral("Fornitori Srl"));

    f.MemoRagSoc->setPlainText(QStringLiteral("srl"));
    EXPECT_EQ(trovati(), QStringList{QStringLiteral("F1")});
    EXPECT_EQ(riepilogo, QStringLiteral("UPPER(RAGSOC) LIKE %SRL%;"));
    f.MemoRagSoc->clear();
    f.EditCodiceCliente->setText(QStringLiteral("200"));
    EXPECT_EQ(trovati(), QStringList{QStringLiteral("F1")});
    EXPECT_EQ(riepilogo, QStringLiteral("UPPER(CODICEFORNITORE) LIKE %200%;"));

    // The same page of customer kind looks at the customer's code and name.
    f.TipoCliFor = QStringLiteral("C");
    // The kind is changed on a frame already open, and AbilitaControlli is called before the
    // caption is checked again. The code 200 typed above is still in the field, so the first empty
    // result concerns the code, and the second, after clearing it, the name alone.
    f.AbilitaControlli(true);
    EXPECT_EQ(f.ButtonCliente->text(), QStringLiteral("&Cliente"));
    EXPECT_TRUE(trovati().isEmpty());
    f.EditCodiceCliente->clear();
    f.MemoRagSoc->setPlainText(QStringLiteral("srl"));
    EXPECT_TRUE(trovati().isEmpty());
}

TEST_F(RicercheNote, RowTextAndTheEditorsFiltersNarrowTheList)
{
    const qint64 a = nota(false, QStringLiteral("A"));
    const qint64 b = nota(false, QStringLiteral("B"));
    riga(false, a, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, 10);
    riga(false, b, 1, QStringLiteral("ART1"), QStringLiteral("L\u00B4ombrello"), 1, 10);
    // The serial number and the issuer are written directly in the tables. Only note A gets the
    // serial and only note B the issuer, so each search below has a single right answer.
    sql(QStringLiteral("UPDATE RIGHEDDT SET SERIALE = 'SN-77' WHERE CODICEDOCUMENTO = %1").arg(a));
    sql(QStringLiteral("UPDATE DDT SET CODICEEMITTENTE = 'E1' WHERE ID = %1").arg(b));
    TFrameDDTRicerche& f = apri(false);

    f.EditTestoContenuto->setText(QStringLiteral("sn-77"));
    EXPECT_EQ(trovati(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(riepilogo, QStringLiteral("Testo contiene \"sn-77\";"));
    // A typed apostrophe matches the stored acute accent.
    f.EditTestoContenuto->setText(QStringLiteral("l'omb"));
    EXPECT_EQ(trovati(), QStringList{QStringLiteral("B")});
    // Both rows carry the same article code, so this text must bring back both notes; typed in
    // small letters, it also shows that case is ignored.
    f.EditTestoContenuto->setText(QStringLiteral("art1"));
    EXPECT_EQ(trovati(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    f.EditTestoContenuto->clear();

    f.FiltroEmittente = QStringLiteral("e1");
    EXPECT_EQ(trovati(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(riepilogo, QStringLiteral("UPPER(CODICEEMITTENTE)=E1;"));
    f.FiltroEmittente.clear();
    // This filter takes the ID of a note, not its number, and its summary is a fixed text without
    // the value.
    f.FiltroIdSerDoc = QString::number(a);
    EXPECT_EQ(trovati(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(riepilogo, QStringLiteral("Ricerca Ser. Doc."));
}

// ---------------------------------------------------------------- visibility

TEST_F(RicercheNote, NoteSavedOutsideTheCriteriaClearsThemKeepingTheName)
{
    const qint64 dentro = nota(false, QStringLiteral("0005"));
    const qint64 fuori = nota(false, QStringLiteral("0100"));
    TFrameDDTRicerche& f = apri(false);
    // The number 5 fits 0005 and not 0100, while the name fits both notes, so the number alone
    // decides which one is visible.
    f.EditNumero->setText(QStringLiteral("5"));
    f.MemoRagSoc->setPlainText(QStringLiteral("rossi"));

    plat::ScriptedMessages msg;
    EXPECT_TRUE(f.PresenzaInGriglia(QString::number(dentro)));
    EXPECT_TRUE(msg.shown().empty());
    EXPECT_EQ(f.EditNumero->text(), QStringLiteral("5"));

    // The answer tells how the note stood under the criteria before they were cleared: it is false
    // even though the note can be listed afterwards.
    EXPECT_FALSE(f.PresenzaInGriglia(QString::number(fuori)));
    EXPECT_EQ(msg.texts(),
              QStringList{QStringLiteral("ANNULLAMENTO FILTRO CORRENTE PER CONSENTIRE VISIBILITA\u00B4 DOCUMENTO CORRENTE")});
    EXPECT_TRUE(f.EditNumero->text().isEmpty());
    EXPECT_EQ(f.MemoRagSoc->toPlainText(), QStringLiteral("rossi"));
    // The name kept is applied by the next selection.
    EXPECT_EQ(trovati(), (QStringList{QStringLiteral("0005"), QStringLiteral("0100")}));
    EXPECT_EQ(riepilogo, QStringLiteral("UPPER(RAGSOC) LIKE %ROSSI%;"));
}

// ---------------------------------------------------------------- keys and look-up

TEST_F(RicercheNote, EnterSelectsAndTheCodeButtonPicksFromTheRegister)
{
    TFrameDDTRicerche& f = apri(true);
    int attiva = 0;
    QObject::connect(f.ButtonAttivaSel, &QPushButton::clicked, [&] { ++attiva; });
    // The memo is included because a multi-line field would normally take Return as a new line.
    // sendEvent delivers at once, so the counter is already 3 when it is checked.
    for (QWidget* w : std::initializer_list<QWidget*>{f.EditNumero, f.MemoRagSoc, f.EditTestoContenuto}) {
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &invio);
    }
    EXPECT_EQ(attiva, 3);
    EXPECT_TRUE(f.MemoRagSoc->toPlainText().isEmpty());   // the key is not typed

    QString aperta;
    // The handler takes the place of the supplier search window: it notes the mode requested and
    // answers with a chosen code, which the frame must copy into its code field.
    RegistraApertura(Finestre::RicercaFornitore, [&](TRichiestaApertura& r) {
        aperta = r.Modo;
        r.Scelto = true;
        r.Valori[QStringLiteral("CODICE")] = QStringLiteral("2000");
    });
    f.ButtonCliente->click();
    // The handler captures local variables by reference, so it is replaced with an empty one
    // before they go out of scope.
    RegistraApertura(Finestre::RicercaFornitore, {});
    EXPECT_EQ(aperta, QStringLiteral("SettaPerRicerca"));
    EXPECT_EQ(f.EditCodiceCliente->text(), QStringLiteral("2000"));

    f.AbilitaControlli(false);
    for (QPushButton* b : {f.ButtonAttivaSel, f.ButtonAnnullaSel, f.ButtonRitorna, f.ButtonChiudi, f.ButtonCliente})
        EXPECT_FALSE(b->isEnabled());
}

} // namespace
