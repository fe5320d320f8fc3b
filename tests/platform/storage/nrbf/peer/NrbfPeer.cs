// An independent reader and writer of the save format for the interoperability tests: the
// runtime's own binary formatter. Built as an assembly named Ballworks so the save record's
// library name resolves to the class below.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace System.Data {
  [Serializable]
  public class Data {
    public List<string> UnlockedLevelsRange;
    public List<string> UnlockedLevels;
    public List<string> CompletedLevels;
    public string SelectedBall;
    public List<string> UnlockedBalls;
    public int AvailableStars;
    public Dictionary<string, int> LevelsStars;
  }
}

namespace Ballworks {
  [Serializable]
  public struct Point {
    public float x;
    public float y;
  }

  [Serializable]
  public class Node {
    public string Name;
    public Node Next;
  }

  [Serializable]
  public class Sample {
    public bool Flag;
    public byte B;
    public char C;
    public decimal D;
    public double Db;
    public short S;
    public int I;
    public long L;
    public sbyte Sb;
    public float F;
    public TimeSpan Ts;
    public DateTime Dt;
    public ushort Us;
    public uint Ui;
    public ulong Ul;
    public string Text;
    public string SameText;
    public List<int> Scores;
    public Point Spawn;
    public Point[] Path;
    public int[,] Grid;
    public object[] Mixed;
    public string[] Names;
    public Node First;
  }

  static class Peer {
    static string List<T>(IEnumerable<T> items) {
      return items == null ? "null" : "[" + string.Join(",", items.Select(i => i == null ? "null" : i.ToString())) + "]";
    }

    static string Describe(object o) {
      var inv = CultureInfo.InvariantCulture;
      var data = o as System.Data.Data;
      if (data != null) {
        var stars = data.LevelsStars == null ? "null"
            : "{" + string.Join(",", data.LevelsStars.OrderBy(p => p.Key, StringComparer.Ordinal).Select(p => p.Key + ":" + p.Value)) + "}";
        return "Data ranges=" + List(data.UnlockedLevelsRange) + " levels=" + List(data.UnlockedLevels) +
               " completed=" + List(data.CompletedLevels) + " ball=" + data.SelectedBall + " balls=" +
               List(data.UnlockedBalls) + " stars=" + data.AvailableStars + " levelStars=" + stars;
      }
      var s = (Sample)o;
      var b = new StringBuilder("Sample");
      b.Append(" Flag=").Append(s.Flag).Append(" B=").Append(s.B).Append(" C=U+").Append(((int)s.C).ToString("X4"));
      b.Append(" D=").Append(s.D.ToString(inv)).Append(" Db=").Append(s.Db.ToString("R", inv));
      b.Append(" S=").Append(s.S).Append(" I=").Append(s.I).Append(" L=").Append(s.L).Append(" Sb=").Append(s.Sb);
      b.Append(" F=").Append(s.F.ToString("R", inv)).Append(" Ts=").Append(s.Ts.Ticks);
      b.Append(" Dt=").Append(s.Dt.Ticks).Append("/").Append(s.Dt.Kind);
      b.Append(" Us=").Append(s.Us).Append(" Ui=").Append(s.Ui).Append(" Ul=").Append(s.Ul);
      b.Append(" Text=").Append(s.Text).Append(" Same=").Append(ReferenceEquals(s.Text, s.SameText));
      b.Append(" Scores=").Append(List(s.Scores)).Append(" Spawn=").Append(s.Spawn.x.ToString(inv)).Append(",").Append(s.Spawn.y.ToString(inv));
      b.Append(" Path=").Append(List(s.Path.Select(p => p.x.ToString(inv) + ";" + p.y.ToString(inv))));
      b.Append(" Grid=").Append(s.Grid.GetLength(0)).Append("x").Append(s.Grid.GetLength(1)).Append(List(s.Grid.Cast<int>()));
      b.Append(" Mixed=").Append(List(s.Mixed)).Append(" Names=").Append(List(s.Names));
      b.Append(" Nodes=");
      for (var n = s.First; n != null; n = n.Next) b.Append(n.Name).Append(n.Next == null ? "" : ">");
      return b.ToString();
    }

    static Sample MakeSample() {
      var text = "shared \u2605";
      var third = new Node { Name = "c" };
      var mixed = new object[12];
      mixed[0] = 7;
      mixed[1] = text;
      mixed[11] = 2.5;
      var grid = new int[2, 3];
      for (int i = 0; i < 6; ++i) grid[i / 3, i % 3] = i * 10;
      return new Sample {
        Flag = true, B = 200, C = '\u20AC', D = -12.50m, Db = 0.1, S = -300, I = -70000, L = -5000000000L, Sb = -5,
        F = 1.5e-3f, Ts = TimeSpan.FromTicks(-36000000000L),
        Dt = new DateTime(2024, 2, 29, 13, 14, 15, DateTimeKind.Utc), Us = 65535, Ui = 4000000000u,
        Ul = 18000000000000000000ul, Text = text, SameText = text, Scores = new List<int> { 3, -1, 9 },
        Spawn = new Point { x = 1, y = -2 }, Path = new[] { new Point { x = 3, y = 4 }, new Point { x = 5, y = 6 } },
        Grid = grid, Mixed = mixed, Names = new[] { "x", null, "y" },
        First = new Node { Name = "a", Next = new Node { Name = "b", Next = third } },
      };
    }

    static int Main(string[] args) {
      var formatter = new BinaryFormatter();
      switch (args[0]) {
        case "describe":
          using (var stream = File.OpenRead(args[1])) Console.WriteLine(Describe(formatter.Deserialize(stream)));
          return 0;
        case "write-sample":
          using (var stream = File.Create(args[1])) formatter.Serialize(stream, MakeSample());
          Console.WriteLine(Describe(MakeSample()));
          return 0;
        case "write-data": {
          var data = new System.Data.Data {
            UnlockedLevelsRange = new List<string> { "1-20", "21-40" },
            UnlockedLevels = new List<string> { "1", "2", "3" },
            CompletedLevels = new List<string> { "1", "2" },
            SelectedBall = "Comet",
            UnlockedBalls = new List<string> { "Default", "Comet" },
            AvailableStars = 5,
            LevelsStars = new Dictionary<string, int> { { "1", 1 }, { "2", 0 } },
          };
          using (var stream = File.Create(args[1])) formatter.Serialize(stream, data);
          Console.WriteLine(Describe(data));
          return 0;
        }
      }
      Console.Error.WriteLine("unknown command " + args[0]);
      return 2;
    }
  }
}
